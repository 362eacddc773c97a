<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Displays help including Qt specific options.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Displays version information.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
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
        <translation>Pinyin</translation>
    </message>
    <message>
        <source>五笔</source>
        <translation>Wubi</translation>
    </message>
    <message>
        <source>双拼</source>
        <translation>Shuangpin</translation>
    </message>
    <message>
        <source>未检测</source>
        <translation>Not detected</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Top center</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>屏幕居中</source>
        <translation>Screen center</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Bottom center</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>White</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>Choose Application</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Launch</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>Focus</translation>
    </message>
    <message>
        <source>删除规则</source>
        <translation>Remove rule</translation>
    </message>
    <message>
        <source>还没有自定义规则</source>
        <translation>No app rules yet</translation>
    </message>
    <message>
        <source>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</source>
        <translation>Click + below to choose an app, then set its input method for launch and focus.</translation>
    </message>
    <message>
        <source>添加应用</source>
        <translation>Add app</translation>
    </message>
    <message>
        <source>删除选中的应用规则</source>
        <translation>Remove the selected app rule</translation>
    </message>
    <message>
        <source>自定义 App</source>
        <translation>App Rules</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>一款轻量的 macOS 键盘状态提示工具，用于在切换输入法、大小写状态变化时显示即时 HUD，并支持为不同 App 记住和恢复常用输入法。</source>
        <translation>A lightweight keyboard status utility for Linux. It shows an instant HUD when you switch input methods or Caps Lock changes, and remembers and restores the input method of each app.</translation>
    </message>
    <message>
        <source>输入法提示</source>
        <translation>Input method</translation>
    </message>
    <message>
        <source>切换输入法时显示简洁的半透明提示。</source>
        <translation>A clean, translucent HUD when you switch input methods.</translation>
    </message>
    <message>
        <source>大小写提示</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时显示 ON/OFF。</source>
        <translation>Shows ON or OFF when Caps Lock changes.</translation>
    </message>
    <message>
        <source>为指定应用配置启动和激活时的输入法。</source>
        <translation>Choose the input method an app gets when it starts or gets focus.</translation>
    </message>
    <message>
        <source>菜单栏常驻</source>
        <translation>Tray icon</translation>
    </message>
    <message>
        <source>通过状态栏菜单快速查看状态、打开设置和退出。</source>
        <translation>Check the status, open the settings or quit from the tray menu.</translation>
    </message>
    <message>
        <source>关于 Tavrin</source>
        <translation>About Tavrin</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>输入法行为</source>
        <translation>Input Method Behavior</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>启动后显示设置窗口</source>
        <translation>Show settings at startup</translation>
    </message>
    <message>
        <source>显示程序坞图标</source>
        <translation>Show in taskbar</translation>
    </message>
    <message>
        <source>应用启动时</source>
        <translation>When an app starts</translation>
    </message>
    <message>
        <source>应用激活时</source>
        <translation>When an app gets focus</translation>
    </message>
    <message>
        <source>提示样式</source>
        <translation>HUD Style</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>切换输入法或大小写时显示提示</source>
        <translation>Show a HUD on input method or Caps Lock change</translation>
    </message>
    <message>
        <source>切换应用时始终显示当前输入法</source>
        <translation>Always show the input method when switching apps</translation>
    </message>
    <message>
        <source>显示位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Text color</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>显示大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>Background opacity</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>切换输入法或大小写时，会显示类似提示。</source>
        <translation>The HUD looks like this.</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>HUD</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>App Rules</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>当前输入法</source>
        <translation>Input method</translation>
    </message>
    <message>
        <source>大小写状态</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>输入法框架</source>
        <translation>Input method framework</translation>
    </message>
    <message>
        <source>会话</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>Current Status</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>使用当前输入法</source>
        <translation>Use current input method</translation>
    </message>
    <message>
        <source>上次使用的输入法</source>
        <translation>Last used input method</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>About Tavrin</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferences...</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferences…</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>Hide Tavrin</source>
        <translation>Hide Tavrin</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>Hide Others</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>Quit Tavrin</source>
        <translation>Quit Tavrin</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>Paste and Match Style</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Start Dictation...</source>
        <translation>Start Dictation...</translation>
    </message>
    <message>
        <source>Start Dictation…</source>
        <translation>Start Dictation…</translation>
    </message>
    <message>
        <source>Emoji &amp; Symbols</source>
        <translation>Emoji &amp; Symbols</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>Enter Full Screen</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>Bring All to Front</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Tavrin Help</translation>
    </message>
    <message>
        <source>设置...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Tavrin 帮助</source>
        <translation>Tavrin Help</translation>
    </message>
    <message>
        <source>输入法: %@</source>
        <translation>Input method: %@</translation>
    </message>
    <message>
        <source>大小写: %@</source>
        <translation>Caps Lock: %@</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>© 2026 Tavrin 开发团队</source>
        <translation>© 2026 The Tavrin developers</translation>
    </message>
    <message>
        <source>菜单栏与状态</source>
        <translation>Tray and Status</translation>
    </message>
    <message>
        <source>查看输入法</source>
        <translation>See the input method</translation>
    </message>
    <message>
        <source>点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。</source>
        <translation>Click the keyboard icon in the tray to see the current input method and the Caps Lock state.</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>Open the settings</translation>
    </message>
    <message>
        <source>从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。</source>
        <translation>Choose Settings in the tray menu, or press Ctrl+comma, to open the settings window.</translation>
    </message>
    <message>
        <source>保持后台运行</source>
        <translation>Keep running</translation>
    </message>
    <message>
        <source>关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。</source>
        <translation>Closing the settings or help window does not quit Tavrin; to quit, choose Quit in the tray menu.</translation>
    </message>
    <message>
        <source>HUD 提示</source>
        <translation>HUD</translation>
    </message>
    <message>
        <source>手动切换输入法时，屏幕会显示当前实际生效的输入法。</source>
        <translation>When you switch input methods yourself, the HUD shows the one actually in effect.</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</source>
        <translation>When Caps Lock changes, the HUD shows ON or OFF.</translation>
    </message>
    <message>
        <source>切换 App</source>
        <translation>Switching apps</translation>
    </message>
    <message>
        <source>可在“提示”设置中开启切换 App 时始终显示当前输入法。</source>
        <translation>In the HUD settings you can have the input method shown every time you switch apps.</translation>
    </message>
    <message>
        <source>外观与位置</source>
        <translation>Look and position</translation>
    </message>
    <message>
        <source>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</source>
        <translation>Adjust the HUD&apos;s position, size, font, color, opacity and duration.</translation>
    </message>
    <message>
        <source>按 App 记忆输入法</source>
        <translation>Input Method per App</translation>
    </message>
    <message>
        <source>自动记忆</source>
        <translation>Remembered for you</translation>
    </message>
    <message>
        <source>应用会记录每个 App 最后一次实际使用的输入法。</source>
        <translation>Tavrin remembers the input method each app last actually used.</translation>
    </message>
    <message>
        <source>上次使用</source>
        <translation>Last used</translation>
    </message>
    <message>
        <source>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</source>
        <translation>Set the focus policy to “Last used input method” and it is restored whenever you return to the app.</translation>
    </message>
    <message>
        <source>首次使用</source>
        <translation>First use</translation>
    </message>
    <message>
        <source>没有历史记录时不会强制切换，而是学习当前系统输入法。</source>
        <translation>With no history yet, Tavrin does not force a switch; it learns the current input method instead.</translation>
    </message>
    <message>
        <source>实际结果</source>
        <translation>What counts</translation>
    </message>
    <message>
        <source>恢复后以系统实际生效的输入法为准，并自动更新记录。</source>
        <translation>After a restore, the input method actually in effect counts, and the record is updated to match.</translation>
    </message>
    <message>
        <source>输入法策略</source>
        <translation>Input Method Policies</translation>
    </message>
    <message>
        <source>沿用系统当前输入法，不主动执行切换。</source>
        <translation>Keeps the input method that is active; Tavrin does not switch.</translation>
    </message>
    <message>
        <source>固定输入法</source>
        <translation>Fixed input method</translation>
    </message>
    <message>
        <source>可为 App 启动或激活时指定一个固定输入法。</source>
        <translation>Give an app one input method to use when it starts or gets focus.</translation>
    </message>
    <message>
        <source>全局规则</source>
        <translation>Global policies</translation>
    </message>
    <message>
        <source>“通用”设置中的启动和激活策略会应用到所有 App。</source>
        <translation>The launch and focus policies under General apply to every app.</translation>
    </message>
    <message>
        <source>自定义规则</source>
        <translation>App rules</translation>
    </message>
    <message>
        <source>为指定 App 配置的规则优先于全局设置。</source>
        <translation>An app&apos;s own rule takes precedence over the global policies.</translation>
    </message>
    <message>
        <source>添加规则</source>
        <translation>Add a rule</translation>
    </message>
    <message>
        <source>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</source>
        <translation>Under App Rules, click +, choose an app, then set its launch and focus policies.</translation>
    </message>
    <message>
        <source>分别配置</source>
        <translation>Separate policies</translation>
    </message>
    <message>
        <source>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</source>
        <translation>The launch policy applies only when the app starts; the focus policy every time you switch back to it.</translation>
    </message>
    <message>
        <source>选中 App 后点击删除按钮，即可恢复使用全局策略。</source>
        <translation>Select an app and click the remove button to return it to the global policies.</translation>
    </message>
    <message>
        <source>常用设置</source>
        <translation>Everyday Settings</translation>
    </message>
    <message>
        <source>可让 Tavrin 在登录 macOS 后自动运行。</source>
        <translation>Start Tavrin automatically when you log in to your desktop.</translation>
    </message>
    <message>
        <source>程序坞图标</source>
        <translation>Taskbar</translation>
    </message>
    <message>
        <source>可按需显示或隐藏 Dock 图标，不影响菜单栏功能。</source>
        <translation>Show or hide Tavrin&apos;s windows in the taskbar and window switcher; the tray icon works either way.</translation>
    </message>
    <message>
        <source>状态检查</source>
        <translation>Checking the status</translation>
    </message>
    <message>
        <source>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</source>
        <translation>The Status page of the settings shows the current input method and the Caps Lock state.</translation>
    </message>
    <message>
        <source>菜单栏键盘状态与输入法切换指南</source>
        <translation>Keyboard status in the tray, and input methods that follow your apps</translation>
    </message>
    <message>
        <source>GNOME Shell 扩展</source>
        <translation>GNOME Shell extension</translation>
    </message>
    <message>
        <source>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</source>
        <translation>Tavrin follows the active application, the input sources and Caps Lock through its GNOME Shell extension.</translation>
    </message>
    <message>
        <source>启用后 Tavrin 立即开始跟随，无需重新启动。</source>
        <translation>Once it is enabled, Tavrin follows at once, without a restart.</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>已启用</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>已安装，未启用</source>
        <translation>Installed, not enabled</translation>
    </message>
    <message>
        <source>在终端中运行以下命令启用它：</source>
        <translation>Enable it by running this command in a terminal:</translation>
    </message>
    <message>
        <source>未安装</source>
        <translation>Not installed</translation>
    </message>
    <message>
        <source>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</source>
        <translation>GNOME Shell cannot find it: install it together with Tavrin. On Wayland, GNOME Shell sees a newly installed extension only after you log in again. Then enable it by running this command in a terminal:</translation>
    </message>
    <message>
        <source>不支持此版本的 GNOME Shell</source>
        <translation>Not made for this GNOME Shell</translation>
    </message>
    <message>
        <source>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</source>
        <translation>This Tavrin&apos;s extension does not know the version of GNOME Shell that is running, so the Shell will not run it, and enabling it cannot help. Update Tavrin to a version made for this GNOME Shell, then log in again.</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>GNOME Shell 运行它时出错：</source>
        <translation>GNOME Shell could not run it: </translation>
    </message>
    <message>
        <source>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</source>
        <translation>Please report this text with Tavrin&apos;s version. The Shell tries again at the next login.</translation>
    </message>
    <message>
        <source>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</source>
        <translation>labwc lets no program switch its keyboard layouts: Tavrin shows and remembers each application&apos;s layout, but restoring it when you switch applications needs fcitx5 or IBus.</translation>
    </message>
    <message>
        <source>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</source>
        <translation>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</translation>
    </message>
    <message>
        <source>Open the settings window, in the running Tavrin when there is one.</source>
        <translation>Open the settings window, in the running Tavrin when there is one.</translation>
    </message>
    <message>
        <source>Ask the running Tavrin to quit; it saves what it remembers.</source>
        <translation>Ask the running Tavrin to quit; it saves what it remembers.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--settings and --quit cannot be given together.</source>
        <translation>--settings and --quit cannot be given together.</translation>
    </message>
</context>
</TS>
