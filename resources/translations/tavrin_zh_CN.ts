<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[选项]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>显示命令行选项的帮助。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>显示帮助，包括 Qt 专有选项。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>显示版本信息。</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>未知选项“%1”。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>未知选项：%1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>“%1”后缺少值。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>“%1”后有意外的值。</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>About Tavrin</source>
        <translation>关于 Tavrin</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>设置...</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>偏好设置...</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>偏好设置…</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>服务</translation>
    </message>
    <message>
        <source>Hide Tavrin</source>
        <translation>隐藏 Tavrin</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>隐藏其他</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>全部显示</translation>
    </message>
    <message>
        <source>Quit Tavrin</source>
        <translation>退出 Tavrin</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>粘贴并匹配样式</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Start Dictation...</source>
        <translation>开始听写...</translation>
    </message>
    <message>
        <source>Start Dictation…</source>
        <translation>开始听写…</translation>
    </message>
    <message>
        <source>Emoji &amp; Symbols</source>
        <translation>表情与符号</translation>
    </message>
    <message>
        <source>View</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>进入全屏</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>前置全部窗口</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Tavrin 帮助</translation>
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
        <translation>简体拼音</translation>
    </message>
    <message>
        <source>五笔</source>
        <translation>五笔</translation>
    </message>
    <message>
        <source>双拼</source>
        <translation>双拼</translation>
    </message>
    <message>
        <source>未检测</source>
        <translation>未检测</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>顶部居中</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>屏幕居中</source>
        <translation>屏幕居中</translation>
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
        <translation>绿色</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>选择应用</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>添加</translation>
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
        <translation>启动</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>激活</translation>
    </message>
    <message>
        <source>删除规则</source>
        <translation>删除规则</translation>
    </message>
    <message>
        <source>还没有自定义规则</source>
        <translation>还没有自定义规则</translation>
    </message>
    <message>
        <source>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</source>
        <translation>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</translation>
    </message>
    <message>
        <source>添加应用</source>
        <translation>添加应用</translation>
    </message>
    <message>
        <source>删除选中的应用规则</source>
        <translation>删除选中的应用规则</translation>
    </message>
    <message>
        <source>自定义 App</source>
        <translation>自定义 App</translation>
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
        <translation>一款轻量的 Linux 键盘状态提示工具，用于在切换输入法、大小写状态变化时显示即时 HUD，并支持为不同 App 记住和恢复常用输入法。</translation>
    </message>
    <message>
        <source>输入法提示</source>
        <translation>输入法提示</translation>
    </message>
    <message>
        <source>切换输入法时显示简洁的半透明提示。</source>
        <translation>切换输入法时显示简洁的半透明提示。</translation>
    </message>
    <message>
        <source>大小写提示</source>
        <translation>大小写提示</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时显示 ON/OFF。</source>
        <translation>Caps Lock 状态变化时显示 ON/OFF。</translation>
    </message>
    <message>
        <source>为指定应用配置启动和激活时的输入法。</source>
        <translation>为指定应用配置启动和激活时的输入法。</translation>
    </message>
    <message>
        <source>菜单栏常驻</source>
        <translation>托盘常驻</translation>
    </message>
    <message>
        <source>通过状态栏菜单快速查看状态、打开设置和退出。</source>
        <translation>通过托盘菜单快速查看状态、打开设置和退出。</translation>
    </message>
    <message>
        <source>关于 Tavrin</source>
        <translation>关于 Tavrin</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>通用设置</translation>
    </message>
    <message>
        <source>输入法行为</source>
        <translation>输入法行为</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>登录时启动</translation>
    </message>
    <message>
        <source>启动后显示设置窗口</source>
        <translation>启动后显示设置窗口</translation>
    </message>
    <message>
        <source>显示程序坞图标</source>
        <translation>在任务栏中显示</translation>
    </message>
    <message>
        <source>应用启动时</source>
        <translation>应用启动时</translation>
    </message>
    <message>
        <source>应用激活时</source>
        <translation>应用激活时</translation>
    </message>
    <message>
        <source>提示样式</source>
        <translation>提示样式</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>切换输入法或大小写时显示提示</source>
        <translation>切换输入法或大小写时显示提示</translation>
    </message>
    <message>
        <source>切换应用时始终显示当前输入法</source>
        <translation>切换应用时始终显示当前输入法</translation>
    </message>
    <message>
        <source>显示位置</source>
        <translation>显示位置</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>文字颜色</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>显示时长</translation>
    </message>
    <message>
        <source>显示大小</source>
        <translation>显示大小</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>背景透明度</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>字体大小</translation>
    </message>
    <message>
        <source>切换输入法或大小写时，会显示类似提示。</source>
        <translation>切换输入法或大小写时，会显示类似提示。</translation>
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
        <translation>自定义</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>当前输入法</source>
        <translation>当前输入法</translation>
    </message>
    <message>
        <source>大小写状态</source>
        <translation>大小写状态</translation>
    </message>
    <message>
        <source>输入法框架</source>
        <translation>输入法框架</translation>
    </message>
    <message>
        <source>会话</source>
        <translation>会话</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>当前状态</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>使用当前输入法</source>
        <translation>使用当前输入法</translation>
    </message>
    <message>
        <source>上次使用的输入法</source>
        <translation>上次使用的输入法</translation>
    </message>
    <message>
        <source>设置...</source>
        <translation>设置...</translation>
    </message>
    <message>
        <source>Tavrin 帮助</source>
        <translation>Tavrin 帮助</translation>
    </message>
    <message>
        <source>输入法: %@</source>
        <translation>输入法: %@</translation>
    </message>
    <message>
        <source>大小写: %@</source>
        <translation>大小写: %@</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>© 2026 Tavrin 开发团队</source>
        <translation>© 2026 Tavrin 开发团队</translation>
    </message>
    <message>
        <source>菜单栏与状态</source>
        <translation>托盘与状态</translation>
    </message>
    <message>
        <source>查看输入法</source>
        <translation>查看输入法</translation>
    </message>
    <message>
        <source>点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。</source>
        <translation>点击托盘中的键盘图标，可查看当前输入法和 Caps Lock 状态。</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>打开设置</translation>
    </message>
    <message>
        <source>从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。</source>
        <translation>从托盘菜单选择“设置”，或按 Ctrl+逗号打开设置窗口。</translation>
    </message>
    <message>
        <source>保持后台运行</source>
        <translation>保持后台运行</translation>
    </message>
    <message>
        <source>关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。</source>
        <translation>关闭设置或帮助窗口不会退出应用；需要退出时请使用托盘菜单中的“退出”。</translation>
    </message>
    <message>
        <source>HUD 提示</source>
        <translation>HUD 提示</translation>
    </message>
    <message>
        <source>手动切换输入法时，屏幕会显示当前实际生效的输入法。</source>
        <translation>手动切换输入法时，屏幕会显示当前实际生效的输入法。</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</source>
        <translation>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</translation>
    </message>
    <message>
        <source>切换 App</source>
        <translation>切换 App</translation>
    </message>
    <message>
        <source>可在“提示”设置中开启切换 App 时始终显示当前输入法。</source>
        <translation>可在“提示”设置中开启切换 App 时始终显示当前输入法。</translation>
    </message>
    <message>
        <source>外观与位置</source>
        <translation>外观与位置</translation>
    </message>
    <message>
        <source>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</source>
        <translation>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</translation>
    </message>
    <message>
        <source>按 App 记忆输入法</source>
        <translation>按 App 记忆输入法</translation>
    </message>
    <message>
        <source>自动记忆</source>
        <translation>自动记忆</translation>
    </message>
    <message>
        <source>应用会记录每个 App 最后一次实际使用的输入法。</source>
        <translation>应用会记录每个 App 最后一次实际使用的输入法。</translation>
    </message>
    <message>
        <source>上次使用</source>
        <translation>上次使用</translation>
    </message>
    <message>
        <source>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</source>
        <translation>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</translation>
    </message>
    <message>
        <source>首次使用</source>
        <translation>首次使用</translation>
    </message>
    <message>
        <source>没有历史记录时不会强制切换，而是学习当前系统输入法。</source>
        <translation>没有历史记录时不会强制切换，而是学习当前系统输入法。</translation>
    </message>
    <message>
        <source>实际结果</source>
        <translation>实际结果</translation>
    </message>
    <message>
        <source>恢复后以系统实际生效的输入法为准，并自动更新记录。</source>
        <translation>恢复后以系统实际生效的输入法为准，并自动更新记录。</translation>
    </message>
    <message>
        <source>输入法策略</source>
        <translation>输入法策略</translation>
    </message>
    <message>
        <source>沿用系统当前输入法，不主动执行切换。</source>
        <translation>沿用系统当前输入法，不主动执行切换。</translation>
    </message>
    <message>
        <source>固定输入法</source>
        <translation>固定输入法</translation>
    </message>
    <message>
        <source>可为 App 启动或激活时指定一个固定输入法。</source>
        <translation>可为 App 启动或激活时指定一个固定输入法。</translation>
    </message>
    <message>
        <source>全局规则</source>
        <translation>全局规则</translation>
    </message>
    <message>
        <source>“通用”设置中的启动和激活策略会应用到所有 App。</source>
        <translation>“通用”设置中的启动和激活策略会应用到所有 App。</translation>
    </message>
    <message>
        <source>自定义规则</source>
        <translation>自定义规则</translation>
    </message>
    <message>
        <source>为指定 App 配置的规则优先于全局设置。</source>
        <translation>为指定 App 配置的规则优先于全局设置。</translation>
    </message>
    <message>
        <source>添加规则</source>
        <translation>添加规则</translation>
    </message>
    <message>
        <source>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</source>
        <translation>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</translation>
    </message>
    <message>
        <source>分别配置</source>
        <translation>分别配置</translation>
    </message>
    <message>
        <source>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</source>
        <translation>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</translation>
    </message>
    <message>
        <source>选中 App 后点击删除按钮，即可恢复使用全局策略。</source>
        <translation>选中 App 后点击删除按钮，即可恢复使用全局策略。</translation>
    </message>
    <message>
        <source>常用设置</source>
        <translation>常用设置</translation>
    </message>
    <message>
        <source>可让 Tavrin 在登录 macOS 后自动运行。</source>
        <translation>可让 Tavrin 在登录桌面后自动运行。</translation>
    </message>
    <message>
        <source>程序坞图标</source>
        <translation>任务栏显示</translation>
    </message>
    <message>
        <source>可按需显示或隐藏 Dock 图标，不影响菜单栏功能。</source>
        <translation>可按需在任务栏和窗口切换器中显示或隐藏 Tavrin 的窗口，不影响托盘功能。</translation>
    </message>
    <message>
        <source>状态检查</source>
        <translation>状态检查</translation>
    </message>
    <message>
        <source>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</source>
        <translation>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</translation>
    </message>
    <message>
        <source>菜单栏键盘状态与输入法切换指南</source>
        <translation>托盘键盘状态与输入法切换指南</translation>
    </message>
    <message>
        <source>GNOME Shell 扩展</source>
        <translation>GNOME Shell 扩展</translation>
    </message>
    <message>
        <source>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</source>
        <translation>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</translation>
    </message>
    <message>
        <source>启用后 Tavrin 立即开始跟随，无需重新启动。</source>
        <translation>启用后 Tavrin 立即开始跟随，无需重新启动。</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>正在检查…</translation>
    </message>
    <message>
        <source>已启用</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>已安装，未启用</source>
        <translation>已安装，未启用</translation>
    </message>
    <message>
        <source>在终端中运行以下命令启用它：</source>
        <translation>在终端中运行以下命令启用它：</translation>
    </message>
    <message>
        <source>未安装</source>
        <translation>未安装</translation>
    </message>
    <message>
        <source>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</source>
        <translation>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</translation>
    </message>
    <message>
        <source>不支持此版本的 GNOME Shell</source>
        <translation>不支持此版本的 GNOME Shell</translation>
    </message>
    <message>
        <source>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</source>
        <translation>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>出错</translation>
    </message>
    <message>
        <source>GNOME Shell 运行它时出错：</source>
        <translation>GNOME Shell 运行它时出错：</translation>
    </message>
    <message>
        <source>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</source>
        <translation>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</translation>
    </message>
    <message>
        <source>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</source>
        <translation>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</translation>
    </message>
    <message>
        <source>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</source>
        <translation>显示输入法和大小写状态，并记住每个应用的输入法。</translation>
    </message>
    <message>
        <source>Open the settings window, in the running Tavrin when there is one.</source>
        <translation>打开设置窗口（Tavrin 已在运行时在其中打开）。</translation>
    </message>
    <message>
        <source>Ask the running Tavrin to quit; it saves what it remembers.</source>
        <translation>让正在运行的 Tavrin 退出；它会先保存记住的内容。</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>意外的参数“%1”。</translation>
    </message>
    <message>
        <source>--settings and --quit cannot be given together.</source>
        <translation>--settings 和 --quit 不能同时使用。</translation>
    </message>
</context>
</TS>
