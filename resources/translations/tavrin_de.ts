<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Befehlszeilenoptionen.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Zeigt die Hilfe einschließlich der Qt-Optionen.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Zeigt die Versionsinformation.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Nach „%1“ fehlt ein Wert.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach „%1“.</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</source>
        <translation>Zeigt Eingabemethode und Feststelltaste an und merkt sich die Eingabemethode jeder Anwendung.</translation>
    </message>
    <message>
        <source>Open the settings window, in the running Tavrin when there is one.</source>
        <translation>Öffnet das Einstellungsfenster, im laufenden Tavrin, falls vorhanden.</translation>
    </message>
    <message>
        <source>Ask the running Tavrin to quit; it saves what it remembers.</source>
        <translation>Beendet das laufende Tavrin; es speichert vorher, was es sich gemerkt hat.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>--settings and --quit cannot be given together.</source>
        <translation>--settings und --quit können nicht zusammen angegeben werden.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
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
        <translation>Nicht erkannt</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Oben Mitte</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>屏幕居中</source>
        <translation>Bildschirmmitte</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Unten Mitte</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>Anwendung auswählen</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>删除规则</source>
        <translation>Regel entfernen</translation>
    </message>
    <message>
        <source>还没有自定义规则</source>
        <translation>Noch keine Anwendungsregeln</translation>
    </message>
    <message>
        <source>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</source>
        <translation>Klicken Sie unten auf +, wählen Sie eine Anwendung und legen Sie ihre Eingabemethode für Start und Fokus fest.</translation>
    </message>
    <message>
        <source>添加应用</source>
        <translation>Anwendung hinzufügen</translation>
    </message>
    <message>
        <source>删除选中的应用规则</source>
        <translation>Ausgewählte Anwendungsregel entfernen</translation>
    </message>
    <message>
        <source>自定义 App</source>
        <translation>Anwendungsregeln</translation>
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
        <translation>Ein schlankes Werkzeug für den Tastaturstatus unter Linux. Es blendet beim Wechsel der Eingabemethode oder der Feststelltaste sofort eine Anzeige ein und merkt sich die Eingabemethode jeder Anwendung, um sie wiederherzustellen.</translation>
    </message>
    <message>
        <source>输入法提示</source>
        <translation>Eingabemethode</translation>
    </message>
    <message>
        <source>切换输入法时显示简洁的半透明提示。</source>
        <translation>Eine schlichte, durchscheinende Einblendung beim Wechsel der Eingabemethode.</translation>
    </message>
    <message>
        <source>大小写提示</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时显示 ON/OFF。</source>
        <translation>Zeigt EIN oder AUS, wenn sich die Feststelltaste ändert.</translation>
    </message>
    <message>
        <source>为指定应用配置启动和激活时的输入法。</source>
        <translation>Legen Sie fest, welche Eingabemethode eine Anwendung beim Start oder bei Fokus erhält.</translation>
    </message>
    <message>
        <source>菜单栏常驻</source>
        <translation>Symbol im Systemabschnitt</translation>
    </message>
    <message>
        <source>通过状态栏菜单快速查看状态、打开设置和退出。</source>
        <translation>Status prüfen, Einstellungen öffnen oder beenden – über das Menü im Systemabschnitt.</translation>
    </message>
    <message>
        <source>关于 Tavrin</source>
        <translation>Über Tavrin</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>输入法行为</source>
        <translation>Verhalten der Eingabemethode</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>启动后显示设置窗口</source>
        <translation>Einstellungen beim Start zeigen</translation>
    </message>
    <message>
        <source>显示程序坞图标</source>
        <translation>In der Fensterleiste anzeigen</translation>
    </message>
    <message>
        <source>应用启动时</source>
        <translation>Beim Start einer Anwendung</translation>
    </message>
    <message>
        <source>应用激活时</source>
        <translation>Wenn eine Anwendung den Fokus erhält</translation>
    </message>
    <message>
        <source>提示样式</source>
        <translation>Stil der Einblendung</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>切换输入法或大小写时显示提示</source>
        <translation>Wechsel von Eingabemethode und Feststelltaste zeigen</translation>
    </message>
    <message>
        <source>切换应用时始终显示当前输入法</source>
        <translation>Beim Anwendungswechsel stets die Eingabemethode zeigen</translation>
    </message>
    <message>
        <source>显示位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>Anzeigedauer</translation>
    </message>
    <message>
        <source>显示大小</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>Deckkraft des Hintergrunds</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>切换输入法或大小写时，会显示类似提示。</source>
        <translation>So sieht die Einblendung aus.</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Einblendung</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>当前输入法</source>
        <translation>Eingabemethode</translation>
    </message>
    <message>
        <source>大小写状态</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>输入法框架</source>
        <translation>Eingabemethoden-Framework</translation>
    </message>
    <message>
        <source>会话</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>GNOME Shell 扩展</source>
        <translation>GNOME-Shell-Erweiterung</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>Aktueller Status</translation>
    </message>
    <message>
        <source>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</source>
        <translation>Tavrin folgt über seine GNOME-Shell-Erweiterung der aktiven Anwendung, den Eingabequellen und der Feststelltaste.</translation>
    </message>
    <message>
        <source>启用后 Tavrin 立即开始跟随，无需重新启动。</source>
        <translation>Sobald sie aktiviert ist, folgt Tavrin sofort, ohne Neustart.</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>已启用</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>已安装，未启用</source>
        <translation>Installiert, nicht aktiviert</translation>
    </message>
    <message>
        <source>在终端中运行以下命令启用它：</source>
        <translation>Aktivieren Sie sie mit diesem Befehl in einem Terminal:</translation>
    </message>
    <message>
        <source>未安装</source>
        <translation>Nicht installiert</translation>
    </message>
    <message>
        <source>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</source>
        <translation>GNOME Shell findet sie nicht: Installieren Sie sie zusammen mit Tavrin. Unter Wayland sieht GNOME Shell eine neu installierte Erweiterung erst nach einer erneuten Anmeldung. Aktivieren Sie sie dann mit diesem Befehl in einem Terminal:</translation>
    </message>
    <message>
        <source>不支持此版本的 GNOME Shell</source>
        <translation>Nicht für diese GNOME-Shell-Version</translation>
    </message>
    <message>
        <source>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</source>
        <translation>Die Erweiterung dieses Tavrin kennt die laufende GNOME-Shell-Version nicht, daher führt die Shell sie nicht aus, und Aktivieren hilft nicht. Aktualisieren Sie Tavrin auf eine Version für diese GNOME Shell und melden Sie sich dann erneut an.</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>GNOME Shell 运行它时出错：</source>
        <translation>GNOME Shell konnte sie nicht ausführen: </translation>
    </message>
    <message>
        <source>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</source>
        <translation>Bitte melden Sie uns diesen Text zusammen mit der Tavrin-Version. Die Shell versucht es bei der nächsten Anmeldung erneut.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>使用当前输入法</source>
        <translation>Aktuelle beibehalten</translation>
    </message>
    <message>
        <source>上次使用的输入法</source>
        <translation>Zuletzt genutzte</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>Über Tavrin</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Dienste</translation>
    </message>
    <message>
        <source>Hide Tavrin</source>
        <translation>Tavrin ausblenden</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>Andere ausblenden</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Alle einblenden</translation>
    </message>
    <message>
        <source>Quit Tavrin</source>
        <translation>Tavrin beenden</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>Einfügen und Stil anpassen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Start Dictation...</source>
        <translation>Diktat starten...</translation>
    </message>
    <message>
        <source>Start Dictation…</source>
        <translation>Diktat starten…</translation>
    </message>
    <message>
        <source>Emoji &amp; Symbols</source>
        <translation>Emoji und Symbole</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoomen</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>Alle nach vorne bringen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Tavrin-Hilfe</translation>
    </message>
    <message>
        <source>设置...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Tavrin 帮助</source>
        <translation>Tavrin-Hilfe</translation>
    </message>
    <message>
        <source>输入法: %@</source>
        <translation>Eingabemethode: %@</translation>
    </message>
    <message>
        <source>大小写: %@</source>
        <translation>Feststelltaste: %@</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>© 2026 Tavrin 开发团队</source>
        <translation>© 2026 Die Tavrin-Entwickler</translation>
    </message>
    <message>
        <source>菜单栏与状态</source>
        <translation>Systemabschnitt und Status</translation>
    </message>
    <message>
        <source>查看输入法</source>
        <translation>Eingabemethode ablesen</translation>
    </message>
    <message>
        <source>点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。</source>
        <translation>Klicken Sie auf das Tastatursymbol im Systemabschnitt, um die aktuelle Eingabemethode und den Zustand der Feststelltaste zu sehen.</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。</source>
        <translation>Wählen Sie „Einstellungen“ im Menü des Systemabschnitts oder drücken Sie Strg+Komma, um das Einstellungsfenster zu öffnen.</translation>
    </message>
    <message>
        <source>保持后台运行</source>
        <translation>Läuft weiter</translation>
    </message>
    <message>
        <source>关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。</source>
        <translation>Das Schließen des Einstellungs- oder Hilfefensters beendet Tavrin nicht; zum Beenden wählen Sie „Beenden“ im Menü des Systemabschnitts.</translation>
    </message>
    <message>
        <source>HUD 提示</source>
        <translation>Einblendung</translation>
    </message>
    <message>
        <source>手动切换输入法时，屏幕会显示当前实际生效的输入法。</source>
        <translation>Wenn Sie die Eingabemethode selbst wechseln, zeigt die Einblendung die tatsächlich aktive an.</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</source>
        <translation>Ändert sich die Feststelltaste, zeigt die Einblendung EIN oder AUS.</translation>
    </message>
    <message>
        <source>切换 App</source>
        <translation>Anwendungswechsel</translation>
    </message>
    <message>
        <source>可在“提示”设置中开启切换 App 时始终显示当前输入法。</source>
        <translation>In den Einstellungen der Einblendung lässt sich die Eingabemethode bei jedem Anwendungswechsel anzeigen.</translation>
    </message>
    <message>
        <source>外观与位置</source>
        <translation>Aussehen und Position</translation>
    </message>
    <message>
        <source>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</source>
        <translation>Position, Größe, Schrift, Farbe, Deckkraft und Anzeigedauer der Einblendung sind einstellbar.</translation>
    </message>
    <message>
        <source>按 App 记忆输入法</source>
        <translation>Eingabemethode je Anwendung</translation>
    </message>
    <message>
        <source>自动记忆</source>
        <translation>Automatisch gemerkt</translation>
    </message>
    <message>
        <source>应用会记录每个 App 最后一次实际使用的输入法。</source>
        <translation>Tavrin merkt sich, welche Eingabemethode jede Anwendung zuletzt tatsächlich verwendet hat.</translation>
    </message>
    <message>
        <source>上次使用</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</source>
        <translation>Setzen Sie die Fokus-Regel auf „Zuletzt genutzte“, dann wird die Eingabemethode bei jeder Rückkehr zur Anwendung wiederhergestellt.</translation>
    </message>
    <message>
        <source>首次使用</source>
        <translation>Erste Verwendung</translation>
    </message>
    <message>
        <source>没有历史记录时不会强制切换，而是学习当前系统输入法。</source>
        <translation>Ohne Verlauf erzwingt Tavrin keinen Wechsel, sondern übernimmt die aktuelle Eingabemethode.</translation>
    </message>
    <message>
        <source>实际结果</source>
        <translation>Was zählt</translation>
    </message>
    <message>
        <source>恢复后以系统实际生效的输入法为准，并自动更新记录。</source>
        <translation>Nach dem Wiederherstellen gilt die tatsächlich aktive Eingabemethode, und der Eintrag wird angepasst.</translation>
    </message>
    <message>
        <source>输入法策略</source>
        <translation>Regeln für Eingabemethoden</translation>
    </message>
    <message>
        <source>沿用系统当前输入法，不主动执行切换。</source>
        <translation>Behält die aktive Eingabemethode bei; Tavrin wechselt nicht.</translation>
    </message>
    <message>
        <source>固定输入法</source>
        <translation>Feste Eingabemethode</translation>
    </message>
    <message>
        <source>可为 App 启动或激活时指定一个固定输入法。</source>
        <translation>Weisen Sie einer Anwendung eine Eingabemethode für Start oder Fokus zu.</translation>
    </message>
    <message>
        <source>全局规则</source>
        <translation>Globale Regeln</translation>
    </message>
    <message>
        <source>“通用”设置中的启动和激活策略会应用到所有 App。</source>
        <translation>Die Regeln für Start und Fokus unter „Allgemein“ gelten für alle Anwendungen.</translation>
    </message>
    <message>
        <source>自定义规则</source>
        <translation>Anwendungsregeln</translation>
    </message>
    <message>
        <source>为指定 App 配置的规则优先于全局设置。</source>
        <translation>Die Regel einer Anwendung hat Vorrang vor den globalen Regeln.</translation>
    </message>
    <message>
        <source>添加规则</source>
        <translation>Regel hinzufügen</translation>
    </message>
    <message>
        <source>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</source>
        <translation>Klicken Sie unter „Anwendungsregeln“ auf +, wählen Sie eine Anwendung und legen Sie deren Regeln für Start und Fokus fest.</translation>
    </message>
    <message>
        <source>分别配置</source>
        <translation>Getrennte Regeln</translation>
    </message>
    <message>
        <source>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</source>
        <translation>Die Start-Regel gilt nur beim Start der Anwendung, die Fokus-Regel bei jeder Rückkehr zu ihr.</translation>
    </message>
    <message>
        <source>选中 App 后点击删除按钮，即可恢复使用全局策略。</source>
        <translation>Wählen Sie eine Anwendung und klicken Sie auf die Entfernen-Schaltfläche, damit wieder die globalen Regeln gelten.</translation>
    </message>
    <message>
        <source>常用设置</source>
        <translation>Alltägliche Einstellungen</translation>
    </message>
    <message>
        <source>可让 Tavrin 在登录 macOS 后自动运行。</source>
        <translation>Tavrin startet automatisch, wenn Sie sich an Ihrer Arbeitsumgebung anmelden.</translation>
    </message>
    <message>
        <source>程序坞图标</source>
        <translation>Fensterleiste</translation>
    </message>
    <message>
        <source>可按需显示或隐藏 Dock 图标，不影响菜单栏功能。</source>
        <translation>Tavrins Fenster in der Fensterleiste und im Fensterwechsler zeigen oder verbergen; das Symbol im Systemabschnitt bleibt in jedem Fall.</translation>
    </message>
    <message>
        <source>状态检查</source>
        <translation>Status prüfen</translation>
    </message>
    <message>
        <source>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</source>
        <translation>Die Seite „Status“ der Einstellungen zeigt die aktuelle Eingabemethode und den Zustand der Feststelltaste.</translation>
    </message>
    <message>
        <source>菜单栏键盘状态与输入法切换指南</source>
        <translation>Tastaturstatus im Systemabschnitt, Eingabemethoden je Anwendung</translation>
    </message>
    <message>
        <source>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</source>
        <translation>labwc lässt kein Programm die Tastaturbelegung wechseln: Tavrin zeigt die Belegung jeder Anwendung an und merkt sie sich, aber um sie beim Wechsel der Anwendung wiederherzustellen, braucht es fcitx5 oder IBus.</translation>
    </message>
</context>
</TS>
