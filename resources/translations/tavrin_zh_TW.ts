<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[選項]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>選項：</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>顯示命令列選項的說明。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>顯示說明，包括 Qt 專屬選項。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>顯示版本資訊。</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>未知的選項「%1」。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>未知的選項：%1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>「%1」後缺少值。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>「%1」後有非預期的值。</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>About Tavrin</source>
        <translation>關於 Tavrin</translation>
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
        <translation>偏好設定...</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>偏好設定…</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>服務</translation>
    </message>
    <message>
        <source>Hide Tavrin</source>
        <translation>隱藏 Tavrin</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>隱藏其他</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>全部顯示</translation>
    </message>
    <message>
        <source>Quit Tavrin</source>
        <translation>結束 Tavrin</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪下</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼上</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>貼上並符合樣式</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Start Dictation...</source>
        <translation>開始聽寫...</translation>
    </message>
    <message>
        <source>Start Dictation…</source>
        <translation>開始聽寫…</translation>
    </message>
    <message>
        <source>Emoji &amp; Symbols</source>
        <translation>表情與符號</translation>
    </message>
    <message>
        <source>View</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>進入全螢幕</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>縮放</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>前置全部視窗</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Tavrin 說明</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>拼</source>
        <translation>拼</translation>
    </message>
    <message>
        <source>简体拼音</source>
        <translation>簡體拼音</translation>
    </message>
    <message>
        <source>五笔</source>
        <translation>五筆</translation>
    </message>
    <message>
        <source>双拼</source>
        <translation>雙拼</translation>
    </message>
    <message>
        <source>未检测</source>
        <translation>未檢測</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>頂部居中</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>屏幕居中</source>
        <translation>螢幕居中</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>底部居中</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>青色</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>綠色</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>黃色</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>選擇應用程式</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>啟動</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>啟用</translation>
    </message>
    <message>
        <source>删除规则</source>
        <translation>刪除規則</translation>
    </message>
    <message>
        <source>还没有自定义规则</source>
        <translation>還沒有自訂規則</translation>
    </message>
    <message>
        <source>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</source>
        <translation>點選下方 + 選擇一個 App，然後為它配置啟動和啟用時的輸入法。</translation>
    </message>
    <message>
        <source>添加应用</source>
        <translation>新增應用程式</translation>
    </message>
    <message>
        <source>删除选中的应用规则</source>
        <translation>刪除選取的應用程式規則</translation>
    </message>
    <message>
        <source>自定义 App</source>
        <translation>自訂 App</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>一款轻量的 macOS 键盘状态提示工具，用于在切换输入法、大小写状态变化时显示即时 HUD，并支持为不同 App 记住和恢复常用输入法。</source>
        <translation>一款輕量的 Linux 鍵盤狀態提示工具，用於在切換輸入法、大小寫狀態變化時顯示即時 HUD，並支援為不同 App 記住和恢復常用輸入法。</translation>
    </message>
    <message>
        <source>输入法提示</source>
        <translation>輸入法提示</translation>
    </message>
    <message>
        <source>切换输入法时显示简洁的半透明提示。</source>
        <translation>切換輸入法時顯示簡潔的半透明提示。</translation>
    </message>
    <message>
        <source>大小写提示</source>
        <translation>大小寫提示</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时显示 ON/OFF。</source>
        <translation>Caps Lock 狀態變化時顯示 ON/OFF。</translation>
    </message>
    <message>
        <source>为指定应用配置启动和激活时的输入法。</source>
        <translation>為指定應用程式配置啟動和啟用時的輸入法。</translation>
    </message>
    <message>
        <source>菜单栏常驻</source>
        <translation>常駐系統匣</translation>
    </message>
    <message>
        <source>通过状态栏菜单快速查看状态、打开设置和退出。</source>
        <translation>透過系統匣選單快速檢視狀態、開啟設定和結束。</translation>
    </message>
    <message>
        <source>关于 Tavrin</source>
        <translation>關於 Tavrin</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>通用設定</translation>
    </message>
    <message>
        <source>输入法行为</source>
        <translation>輸入法行為</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>登入時啟動</translation>
    </message>
    <message>
        <source>启动后显示设置窗口</source>
        <translation>啟動後顯示設定視窗</translation>
    </message>
    <message>
        <source>显示程序坞图标</source>
        <translation>在工作列中顯示</translation>
    </message>
    <message>
        <source>应用启动时</source>
        <translation>應用程式啟動時</translation>
    </message>
    <message>
        <source>应用激活时</source>
        <translation>應用程式啟用時</translation>
    </message>
    <message>
        <source>提示样式</source>
        <translation>提示樣式</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>切换输入法或大小写时显示提示</source>
        <translation>切換輸入法或大小寫時顯示提示</translation>
    </message>
    <message>
        <source>切换应用时始终显示当前输入法</source>
        <translation>切換應用程式時始終顯示目前輸入法</translation>
    </message>
    <message>
        <source>显示位置</source>
        <translation>顯示位置</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>文字顏色</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>顯示時長</translation>
    </message>
    <message>
        <source>显示大小</source>
        <translation>顯示大小</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>背景透明度</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>字型大小</translation>
    </message>
    <message>
        <source>切换输入法或大小写时，会显示类似提示。</source>
        <translation>切換輸入法或大小寫時，會顯示類似提示。</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>当前输入法</source>
        <translation>目前輸入法</translation>
    </message>
    <message>
        <source>大小写状态</source>
        <translation>大小寫狀態</translation>
    </message>
    <message>
        <source>输入法框架</source>
        <translation>輸入法框架</translation>
    </message>
    <message>
        <source>会话</source>
        <translation>工作階段</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>目前狀態</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>使用当前输入法</source>
        <translation>使用目前輸入法</translation>
    </message>
    <message>
        <source>上次使用的输入法</source>
        <translation>上次使用的輸入法</translation>
    </message>
    <message>
        <source>设置...</source>
        <translation>設定...</translation>
    </message>
    <message>
        <source>Tavrin 帮助</source>
        <translation>Tavrin 說明</translation>
    </message>
    <message>
        <source>输入法: %@</source>
        <translation>輸入法: %@</translation>
    </message>
    <message>
        <source>大小写: %@</source>
        <translation>大小寫: %@</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>© 2026 Tavrin 开发团队</source>
        <translation>© 2026 Tavrin 開發團隊</translation>
    </message>
    <message>
        <source>菜单栏与状态</source>
        <translation>系統匣與狀態</translation>
    </message>
    <message>
        <source>查看输入法</source>
        <translation>檢視輸入法</translation>
    </message>
    <message>
        <source>点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。</source>
        <translation>點選系統匣中的鍵盤圖示，可檢視目前輸入法和 Caps Lock 狀態。</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>開啟設定</translation>
    </message>
    <message>
        <source>从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。</source>
        <translation>從系統匣選單選擇「設定」，或按 Ctrl+逗號開啟設定視窗。</translation>
    </message>
    <message>
        <source>保持后台运行</source>
        <translation>保持背景執行</translation>
    </message>
    <message>
        <source>关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。</source>
        <translation>關閉設定或說明視窗不會結束應用程式；需要結束時請使用系統匣選單中的「結束」。</translation>
    </message>
    <message>
        <source>HUD 提示</source>
        <translation>HUD 提示</translation>
    </message>
    <message>
        <source>手动切换输入法时，屏幕会显示当前实际生效的输入法。</source>
        <translation>手動切換輸入法時，螢幕會顯示目前實際生效的輸入法。</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</source>
        <translation>Caps Lock 狀態變化時，HUD 會顯示 ON 或 OFF。</translation>
    </message>
    <message>
        <source>切换 App</source>
        <translation>切換 App</translation>
    </message>
    <message>
        <source>可在“提示”设置中开启切换 App 时始终显示当前输入法。</source>
        <translation>可在「提示」設定中開啟切換 App 時始終顯示目前輸入法。</translation>
    </message>
    <message>
        <source>外观与位置</source>
        <translation>外觀與位置</translation>
    </message>
    <message>
        <source>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</source>
        <translation>可調整 HUD 的位置、大小、字型、顏色、透明度和顯示時長。</translation>
    </message>
    <message>
        <source>按 App 记忆输入法</source>
        <translation>按 App 記憶輸入法</translation>
    </message>
    <message>
        <source>自动记忆</source>
        <translation>自動記憶</translation>
    </message>
    <message>
        <source>应用会记录每个 App 最后一次实际使用的输入法。</source>
        <translation>Tavrin 會記錄每個 App 最後一次實際使用的輸入法。</translation>
    </message>
    <message>
        <source>上次使用</source>
        <translation>上次使用</translation>
    </message>
    <message>
        <source>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</source>
        <translation>將啟用策略設為「上次使用的輸入法」，再次進入 App 時會自動恢復。</translation>
    </message>
    <message>
        <source>首次使用</source>
        <translation>首次使用</translation>
    </message>
    <message>
        <source>没有历史记录时不会强制切换，而是学习当前系统输入法。</source>
        <translation>沒有歷史記錄時不會強制切換，而是學習目前系統輸入法。</translation>
    </message>
    <message>
        <source>实际结果</source>
        <translation>實際結果</translation>
    </message>
    <message>
        <source>恢复后以系统实际生效的输入法为准，并自动更新记录。</source>
        <translation>恢復後以系統實際生效的輸入法為準，並自動更新記錄。</translation>
    </message>
    <message>
        <source>输入法策略</source>
        <translation>輸入法策略</translation>
    </message>
    <message>
        <source>沿用系统当前输入法，不主动执行切换。</source>
        <translation>沿用系統目前輸入法，不主動執行切換。</translation>
    </message>
    <message>
        <source>固定输入法</source>
        <translation>固定輸入法</translation>
    </message>
    <message>
        <source>可为 App 启动或激活时指定一个固定输入法。</source>
        <translation>可為 App 啟動或啟用時指定一個固定輸入法。</translation>
    </message>
    <message>
        <source>全局规则</source>
        <translation>全域規則</translation>
    </message>
    <message>
        <source>“通用”设置中的启动和激活策略会应用到所有 App。</source>
        <translation>「通用」設定中的啟動和啟用策略會應用到所有 App。</translation>
    </message>
    <message>
        <source>自定义规则</source>
        <translation>自訂規則</translation>
    </message>
    <message>
        <source>为指定 App 配置的规则优先于全局设置。</source>
        <translation>為指定 App 配置的規則優先於全域設定。</translation>
    </message>
    <message>
        <source>添加规则</source>
        <translation>新增規則</translation>
    </message>
    <message>
        <source>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</source>
        <translation>在「自訂」中點選 +，選擇一個 App 後設定啟動和啟用策略。</translation>
    </message>
    <message>
        <source>分别配置</source>
        <translation>分別配置</translation>
    </message>
    <message>
        <source>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</source>
        <translation>啟動策略僅在 App 啟動時使用，啟用策略在每次切回 App 時使用。</translation>
    </message>
    <message>
        <source>选中 App 后点击删除按钮，即可恢复使用全局策略。</source>
        <translation>選取 App 後點選刪除按鈕，即可恢復使用全域策略。</translation>
    </message>
    <message>
        <source>常用设置</source>
        <translation>常用設定</translation>
    </message>
    <message>
        <source>可让 Tavrin 在登录 macOS 后自动运行。</source>
        <translation>可讓 Tavrin 在登入桌面後自動執行。</translation>
    </message>
    <message>
        <source>程序坞图标</source>
        <translation>工作列顯示</translation>
    </message>
    <message>
        <source>可按需显示或隐藏 Dock 图标，不影响菜单栏功能。</source>
        <translation>可按需在工作列和視窗切換器中顯示或隱藏 Tavrin 的視窗，不影響系統匣功能。</translation>
    </message>
    <message>
        <source>状态检查</source>
        <translation>狀態檢查</translation>
    </message>
    <message>
        <source>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</source>
        <translation>在設定的「狀態」頁面可確認目前輸入法和 Caps Lock 狀態。</translation>
    </message>
    <message>
        <source>菜单栏键盘状态与输入法切换指南</source>
        <translation>系統匣鍵盤狀態與輸入法切換指南</translation>
    </message>
    <message>
        <source>GNOME Shell 扩展</source>
        <translation>GNOME Shell 擴充功能</translation>
    </message>
    <message>
        <source>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</source>
        <translation>Tavrin 透過它的 GNOME Shell 擴充功能跟隨目前的應用程式、輸入來源和大小寫鎖定。</translation>
    </message>
    <message>
        <source>启用后 Tavrin 立即开始跟随，无需重新启动。</source>
        <translation>啟用後 Tavrin 會立即開始跟隨，無需重新啟動。</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>正在檢查…</translation>
    </message>
    <message>
        <source>已启用</source>
        <translation>已啟用</translation>
    </message>
    <message>
        <source>已安装，未启用</source>
        <translation>已安裝，未啟用</translation>
    </message>
    <message>
        <source>在终端中运行以下命令启用它：</source>
        <translation>在終端機中執行以下指令來啟用它：</translation>
    </message>
    <message>
        <source>未安装</source>
        <translation>未安裝</translation>
    </message>
    <message>
        <source>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</source>
        <translation>GNOME Shell 找不到它：請隨 Tavrin 一併安裝。在 Wayland 上，新安裝的擴充功能要在下次登入後才會被看到。然後在終端機中執行以下指令來啟用它：</translation>
    </message>
    <message>
        <source>不支持此版本的 GNOME Shell</source>
        <translation>不支援此版本的 GNOME Shell</translation>
    </message>
    <message>
        <source>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</source>
        <translation>這個 Tavrin 的擴充功能不認得正在執行的 GNOME Shell 版本，所以 Shell 不會執行它，啟用它也無濟於事。請把 Tavrin 更新到支援此 GNOME Shell 的版本，然後重新登入。</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>出錯</translation>
    </message>
    <message>
        <source>GNOME Shell 运行它时出错：</source>
        <translation>GNOME Shell 執行它時出錯：</translation>
    </message>
    <message>
        <source>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</source>
        <translation>請把這段文字連同 Tavrin 的版本一起回報給我們。重新登入後 Shell 會再試一次。</translation>
    </message>
    <message>
        <source>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</source>
        <translation>labwc 不允許程式切換鍵盤配置：Tavrin 會顯示並記住每個應用程式的配置，但切換應用程式時要恢復配置，需要 fcitx5 或 IBus。</translation>
    </message>
    <message>
        <source>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</source>
        <translation>顯示輸入法和大小寫狀態，並記住每個應用程式的輸入法。</translation>
    </message>
    <message>
        <source>Open the settings window, in the running Tavrin when there is one.</source>
        <translation>開啟設定視窗（Tavrin 已在執行時在其中開啟）。</translation>
    </message>
    <message>
        <source>Ask the running Tavrin to quit; it saves what it remembers.</source>
        <translation>讓正在執行的 Tavrin 結束；它會先儲存記住的內容。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>非預期的引數「%1」。</translation>
    </message>
    <message>
        <source>--settings and --quit cannot be given together.</source>
        <translation>--settings 和 --quit 不能同時使用。</translation>
    </message>
</context>
</TS>
