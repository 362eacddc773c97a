<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>使い方: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[オプション]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>オプション:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>コマンドラインオプションのヘルプを表示します。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt 固有のオプションを含むヘルプを表示します。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>バージョン情報を表示します。</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>不明なオプション &apos;%1&apos; です。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>不明なオプション: %1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; の後に値がありません。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; の後に予期しない値があります。</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</source>
        <translation>入力メソッドと Caps Lock を表示し、アプリごとの入力メソッドを記憶します。</translation>
    </message>
    <message>
        <source>Open the settings window, in the running Tavrin when there is one.</source>
        <translation>設定ウインドウを開きます (Tavrin が実行中ならそちらで)。</translation>
    </message>
    <message>
        <source>Ask the running Tavrin to quit; it saves what it remembers.</source>
        <translation>実行中の Tavrin を終了します (記憶した内容は保存されます)。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>予期しない引数 &apos;%1&apos; です。</translation>
    </message>
    <message>
        <source>--settings and --quit cannot be given together.</source>
        <translation>--settings と --quit は同時に指定できません。</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>拼</source>
        <translation>拼</translation>
    </message>
    <message>
        <source>简体拼音</source>
        <translation>ピンイン</translation>
    </message>
    <message>
        <source>五笔</source>
        <translation>五筆</translation>
    </message>
    <message>
        <source>双拼</source>
        <translation>双拼</translation>
    </message>
    <message>
        <source>未检测</source>
        <translation>未検出</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>上中央</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>屏幕居中</source>
        <translation>画面中央</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>下中央</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>白</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>アプリケーションを選択</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>起動時</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>アクティブ時</translation>
    </message>
    <message>
        <source>删除规则</source>
        <translation>ルールを削除</translation>
    </message>
    <message>
        <source>还没有自定义规则</source>
        <translation>アプリのルールはまだありません</translation>
    </message>
    <message>
        <source>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</source>
        <translation>下の + をクリックしてアプリを選び、起動時とアクティブ時の入力メソッドを設定します。</translation>
    </message>
    <message>
        <source>添加应用</source>
        <translation>アプリを追加</translation>
    </message>
    <message>
        <source>删除选中的应用规则</source>
        <translation>選択したアプリのルールを削除</translation>
    </message>
    <message>
        <source>自定义 App</source>
        <translation>アプリのルール</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>一款轻量的 macOS 键盘状态提示工具，用于在切换输入法、大小写状态变化时显示即时 HUD，并支持为不同 App 记住和恢复常用输入法。</source>
        <translation>Linux 向けの軽量なキーボード状態ツールです。入力メソッドや Caps Lock が切り替わるとすぐにインジケーターを表示し、アプリごとの入力メソッドを記憶して復元します。</translation>
    </message>
    <message>
        <source>输入法提示</source>
        <translation>入力メソッド</translation>
    </message>
    <message>
        <source>切换输入法时显示简洁的半透明提示。</source>
        <translation>入力メソッドを切り替えると、シンプルな半透明のインジケーターを表示します。</translation>
    </message>
    <message>
        <source>大小写提示</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时显示 ON/OFF。</source>
        <translation>Caps Lock を切り替えると「オン」または「オフ」を表示します。</translation>
    </message>
    <message>
        <source>为指定应用配置启动和激活时的输入法。</source>
        <translation>アプリの起動時やアクティブになったときに使う入力メソッドを選べます。</translation>
    </message>
    <message>
        <source>菜单栏常驻</source>
        <translation>トレイアイコン</translation>
    </message>
    <message>
        <source>通过状态栏菜单快速查看状态、打开设置和退出。</source>
        <translation>システムトレイのメニューから状態の確認、設定、終了ができます。</translation>
    </message>
    <message>
        <source>关于 Tavrin</source>
        <translation>Tavrin について</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>输入法行为</source>
        <translation>入力メソッドの動作</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>ログイン時に起動</translation>
    </message>
    <message>
        <source>启动后显示设置窗口</source>
        <translation>起動時に設定を表示</translation>
    </message>
    <message>
        <source>显示程序坞图标</source>
        <translation>タスクバーに表示</translation>
    </message>
    <message>
        <source>应用启动时</source>
        <translation>アプリの起動時</translation>
    </message>
    <message>
        <source>应用激活时</source>
        <translation>アプリがアクティブになったとき</translation>
    </message>
    <message>
        <source>提示样式</source>
        <translation>インジケーターのスタイル</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>切换输入法或大小写时显示提示</source>
        <translation>入力メソッドや Caps Lock の切り替え時に表示</translation>
    </message>
    <message>
        <source>切换应用时始终显示当前输入法</source>
        <translation>アプリの切り替え時に常に入力メソッドを表示</translation>
    </message>
    <message>
        <source>显示位置</source>
        <translation>表示位置</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>文字色</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>表示時間</translation>
    </message>
    <message>
        <source>显示大小</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>背景の不透明度</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>フォントサイズ</translation>
    </message>
    <message>
        <source>切换输入法或大小写时，会显示类似提示。</source>
        <translation>インジケーターはこのように表示されます。</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>インジケーター</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>アプリのルール</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>当前输入法</source>
        <translation>入力メソッド</translation>
    </message>
    <message>
        <source>大小写状态</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>输入法框架</source>
        <translation>入力メソッドフレームワーク</translation>
    </message>
    <message>
        <source>会话</source>
        <translation>セッション</translation>
    </message>
    <message>
        <source>GNOME Shell 扩展</source>
        <translation>GNOME Shell 拡張機能</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>現在の状態</translation>
    </message>
    <message>
        <source>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</source>
        <translation>Tavrin は GNOME Shell 拡張機能を通じて、アクティブなアプリケーション、入力ソース、Caps Lock を追跡します。</translation>
    </message>
    <message>
        <source>启用后 Tavrin 立即开始跟随，无需重新启动。</source>
        <translation>有効にするとすぐに追跡を始めます。再起動は不要です。</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>已启用</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>已安装，未启用</source>
        <translation>インストール済み、無効</translation>
    </message>
    <message>
        <source>在终端中运行以下命令启用它：</source>
        <translation>端末で次のコマンドを実行して有効にします:</translation>
    </message>
    <message>
        <source>未安装</source>
        <translation>未インストール</translation>
    </message>
    <message>
        <source>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</source>
        <translation>GNOME Shell が拡張機能を見つけられません。Tavrin と一緒にインストールしてください。Wayland では、新しくインストールした拡張機能は次回のログイン後に認識されます。その後、端末で次のコマンドを実行して有効にします:</translation>
    </message>
    <message>
        <source>不支持此版本的 GNOME Shell</source>
        <translation>この GNOME Shell には非対応</translation>
    </message>
    <message>
        <source>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</source>
        <translation>この Tavrin の拡張機能は実行中の GNOME Shell のバージョンに対応していないため、Shell は実行せず、有効にしても効果はありません。この GNOME Shell に対応した Tavrin に更新してから、もう一度ログインしてください。</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>GNOME Shell 运行它时出错：</source>
        <translation>GNOME Shell が実行できませんでした: </translation>
    </message>
    <message>
        <source>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</source>
        <translation>このテキストを Tavrin のバージョンと一緒にお知らせください。Shell は次回のログイン時に再試行します。</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>使用当前输入法</source>
        <translation>現在の入力メソッド</translation>
    </message>
    <message>
        <source>上次使用的输入法</source>
        <translation>前回の入力メソッド</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>Tavrin について</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>設定...</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>環境設定...</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>環境設定…</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>サービス</translation>
    </message>
    <message>
        <source>Hide Tavrin</source>
        <translation>Tavrin を隠す</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>ほかを隠す</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>すべてを表示</translation>
    </message>
    <message>
        <source>Quit Tavrin</source>
        <translation>Tavrin を終了</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>ペーストしてスタイルを合わせる</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべてを選択</translation>
    </message>
    <message>
        <source>Start Dictation...</source>
        <translation>音声入力を開始...</translation>
    </message>
    <message>
        <source>Start Dictation…</source>
        <translation>音声入力を開始…</translation>
    </message>
    <message>
        <source>Emoji &amp; Symbols</source>
        <translation>絵文字と記号</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>フルスクリーンにする</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>拡大/縮小</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>すべてを手前に移動</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Tavrin ヘルプ</translation>
    </message>
    <message>
        <source>设置...</source>
        <translation>設定...</translation>
    </message>
    <message>
        <source>Tavrin 帮助</source>
        <translation>Tavrin ヘルプ</translation>
    </message>
    <message>
        <source>输入法: %@</source>
        <translation>入力メソッド: %@</translation>
    </message>
    <message>
        <source>大小写: %@</source>
        <translation>Caps Lock: %@</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>© 2026 Tavrin 开发团队</source>
        <translation>© 2026 Tavrin 開発チーム</translation>
    </message>
    <message>
        <source>菜单栏与状态</source>
        <translation>システムトレイと状態</translation>
    </message>
    <message>
        <source>查看输入法</source>
        <translation>入力メソッドの確認</translation>
    </message>
    <message>
        <source>点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。</source>
        <translation>システムトレイのキーボードアイコンをクリックすると、現在の入力メソッドと Caps Lock の状態を確認できます。</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>設定を開く</translation>
    </message>
    <message>
        <source>从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。</source>
        <translation>システムトレイのメニューで「設定」を選ぶか、Ctrl+カンマを押すと設定ウインドウが開きます。</translation>
    </message>
    <message>
        <source>保持后台运行</source>
        <translation>バックグラウンドで動作</translation>
    </message>
    <message>
        <source>关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。</source>
        <translation>設定やヘルプのウインドウを閉じても Tavrin は終了しません。終了するには、システムトレイのメニューで「終了」を選びます。</translation>
    </message>
    <message>
        <source>HUD 提示</source>
        <translation>インジケーター</translation>
    </message>
    <message>
        <source>手动切换输入法时，屏幕会显示当前实际生效的输入法。</source>
        <translation>入力メソッドを自分で切り替えると、実際に有効になった入力メソッドを表示します。</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</source>
        <translation>Caps Lock を切り替えると「オン」または「オフ」を表示します。</translation>
    </message>
    <message>
        <source>切换 App</source>
        <translation>アプリの切り替え</translation>
    </message>
    <message>
        <source>可在“提示”设置中开启切换 App 时始终显示当前输入法。</source>
        <translation>「インジケーター」の設定で、アプリを切り替えるたびに入力メソッドを表示できます。</translation>
    </message>
    <message>
        <source>外观与位置</source>
        <translation>外観と位置</translation>
    </message>
    <message>
        <source>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</source>
        <translation>インジケーターの位置、サイズ、フォント、色、不透明度、表示時間を調整できます。</translation>
    </message>
    <message>
        <source>按 App 记忆输入法</source>
        <translation>アプリごとの入力メソッド</translation>
    </message>
    <message>
        <source>自动记忆</source>
        <translation>自動で記憶</translation>
    </message>
    <message>
        <source>应用会记录每个 App 最后一次实际使用的输入法。</source>
        <translation>Tavrin は、各アプリで最後に実際に使った入力メソッドを記憶します。</translation>
    </message>
    <message>
        <source>上次使用</source>
        <translation>前回使用</translation>
    </message>
    <message>
        <source>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</source>
        <translation>アクティブ時の設定を「前回の入力メソッド」にすると、アプリに戻るたびに復元されます。</translation>
    </message>
    <message>
        <source>首次使用</source>
        <translation>初回</translation>
    </message>
    <message>
        <source>没有历史记录时不会强制切换，而是学习当前系统输入法。</source>
        <translation>まだ履歴がないときは切り替えを強制せず、現在の入力メソッドを覚えます。</translation>
    </message>
    <message>
        <source>实际结果</source>
        <translation>実際の結果</translation>
    </message>
    <message>
        <source>恢复后以系统实际生效的输入法为准，并自动更新记录。</source>
        <translation>復元後は実際に有効になった入力メソッドを基準にし、記録も自動で更新します。</translation>
    </message>
    <message>
        <source>输入法策略</source>
        <translation>入力メソッドのポリシー</translation>
    </message>
    <message>
        <source>沿用系统当前输入法，不主动执行切换。</source>
        <translation>有効な入力メソッドをそのまま使い、Tavrin は切り替えません。</translation>
    </message>
    <message>
        <source>固定输入法</source>
        <translation>固定の入力メソッド</translation>
    </message>
    <message>
        <source>可为 App 启动或激活时指定一个固定输入法。</source>
        <translation>アプリの起動時やアクティブ時に使う入力メソッドを一つに決められます。</translation>
    </message>
    <message>
        <source>全局规则</source>
        <translation>全体のポリシー</translation>
    </message>
    <message>
        <source>“通用”设置中的启动和激活策略会应用到所有 App。</source>
        <translation>「一般」の起動時とアクティブ時のポリシーはすべてのアプリに適用されます。</translation>
    </message>
    <message>
        <source>自定义规则</source>
        <translation>アプリのルール</translation>
    </message>
    <message>
        <source>为指定 App 配置的规则优先于全局设置。</source>
        <translation>アプリ個別のルールは全体のポリシーより優先されます。</translation>
    </message>
    <message>
        <source>添加规则</source>
        <translation>ルールを追加</translation>
    </message>
    <message>
        <source>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</source>
        <translation>「アプリのルール」で + をクリックし、アプリを選んで起動時とアクティブ時のポリシーを設定します。</translation>
    </message>
    <message>
        <source>分别配置</source>
        <translation>個別に設定</translation>
    </message>
    <message>
        <source>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</source>
        <translation>起動時のポリシーはアプリの起動時だけ、アクティブ時のポリシーはアプリに戻るたびに使われます。</translation>
    </message>
    <message>
        <source>选中 App 后点击删除按钮，即可恢复使用全局策略。</source>
        <translation>アプリを選んで削除ボタンをクリックすると、全体のポリシーに戻ります。</translation>
    </message>
    <message>
        <source>常用设置</source>
        <translation>よく使う設定</translation>
    </message>
    <message>
        <source>可让 Tavrin 在登录 macOS 后自动运行。</source>
        <translation>デスクトップにログインすると Tavrin が自動で起動します。</translation>
    </message>
    <message>
        <source>程序坞图标</source>
        <translation>タスクバー</translation>
    </message>
    <message>
        <source>可按需显示或隐藏 Dock 图标，不影响菜单栏功能。</source>
        <translation>Tavrin のウインドウをタスクバーとウインドウ切り替えに表示するかを選べます。システムトレイのアイコンはどちらでも使えます。</translation>
    </message>
    <message>
        <source>状态检查</source>
        <translation>状態の確認</translation>
    </message>
    <message>
        <source>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</source>
        <translation>設定の「状態」ページで、現在の入力メソッドと Caps Lock の状態を確認できます。</translation>
    </message>
    <message>
        <source>菜单栏键盘状态与输入法切换指南</source>
        <translation>システムトレイのキーボード状態と、アプリごとの入力メソッド</translation>
    </message>
    <message>
        <source>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</source>
        <translation>labwc ではプログラムからキーボードレイアウトを切り替えられません。Tavrin はアプリごとのレイアウトを表示して記憶しますが、アプリを切り替えたときに元に戻すには fcitx5 か IBus が必要です。</translation>
    </message>
</context>
</TS>
