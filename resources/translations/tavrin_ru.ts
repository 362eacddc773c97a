<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Использование: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[параметры]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметры:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Показать справку по параметрам командной строки.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Показать справку, включая параметры Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Показать сведения о версии.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Неизвестный параметр «%1».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Неизвестные параметры: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>После «%1» не указано значение.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Неожиданное значение после «%1».</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</source>
        <translation>Показывает метод ввода и Caps Lock и запоминает метод ввода каждого приложения.</translation>
    </message>
    <message>
        <source>Open the settings window, in the running Tavrin when there is one.</source>
        <translation>Открыть окно настроек (в запущенном Tavrin, если он есть).</translation>
    </message>
    <message>
        <source>Ask the running Tavrin to quit; it saves what it remembers.</source>
        <translation>Завершить запущенный Tavrin; он сохранит то, что запомнил.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Неожиданный аргумент «%1».</translation>
    </message>
    <message>
        <source>--settings and --quit cannot be given together.</source>
        <translation>--settings и --quit нельзя указывать вместе.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ВКЛ</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>ВЫКЛ</translation>
    </message>
    <message>
        <source>拼</source>
        <translation>拼</translation>
    </message>
    <message>
        <source>简体拼音</source>
        <translation>Пиньинь</translation>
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
        <translation>Не определён</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Вверху слева</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Вверху по центру</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Вверху справа</translation>
    </message>
    <message>
        <source>屏幕居中</source>
        <translation>По центру экрана</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Внизу слева</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Внизу по центру</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Внизу справа</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>Белый</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>Выбор приложения</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>Фокус</translation>
    </message>
    <message>
        <source>删除规则</source>
        <translation>Удалить правило</translation>
    </message>
    <message>
        <source>还没有自定义规则</source>
        <translation>Правил для приложений пока нет</translation>
    </message>
    <message>
        <source>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</source>
        <translation>Нажмите + внизу, выберите приложение и задайте его метод ввода при запуске и при получении фокуса.</translation>
    </message>
    <message>
        <source>添加应用</source>
        <translation>Добавить приложение</translation>
    </message>
    <message>
        <source>删除选中的应用规则</source>
        <translation>Удалить выбранное правило</translation>
    </message>
    <message>
        <source>自定义 App</source>
        <translation>Правила приложений</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>一款轻量的 macOS 键盘状态提示工具，用于在切换输入法、大小写状态变化时显示即时 HUD，并支持为不同 App 记住和恢复常用输入法。</source>
        <translation>Лёгкая утилита состояния клавиатуры для Linux. Мгновенно показывает индикатор при смене метода ввода или Caps Lock, запоминает и восстанавливает метод ввода каждого приложения.</translation>
    </message>
    <message>
        <source>输入法提示</source>
        <translation>Метод ввода</translation>
    </message>
    <message>
        <source>切换输入法时显示简洁的半透明提示。</source>
        <translation>Аккуратный полупрозрачный индикатор при смене метода ввода.</translation>
    </message>
    <message>
        <source>大小写提示</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时显示 ON/OFF。</source>
        <translation>Показывает ВКЛ или ВЫКЛ при переключении Caps Lock.</translation>
    </message>
    <message>
        <source>为指定应用配置启动和激活时的输入法。</source>
        <translation>Выберите метод ввода, который приложение получает при запуске или при получении фокуса.</translation>
    </message>
    <message>
        <source>菜单栏常驻</source>
        <translation>Значок в лотке</translation>
    </message>
    <message>
        <source>通过状态栏菜单快速查看状态、打开设置和退出。</source>
        <translation>Меню в системном лотке показывает состояние, открывает настройки и завершает работу.</translation>
    </message>
    <message>
        <source>关于 Tavrin</source>
        <translation>О программе Tavrin</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>输入法行为</source>
        <translation>Поведение метода ввода</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>Запускать при входе в систему</translation>
    </message>
    <message>
        <source>启动后显示设置窗口</source>
        <translation>Показывать настройки при запуске</translation>
    </message>
    <message>
        <source>显示程序坞图标</source>
        <translation>Показывать на панели задач</translation>
    </message>
    <message>
        <source>应用启动时</source>
        <translation>При запуске приложения</translation>
    </message>
    <message>
        <source>应用激活时</source>
        <translation>При получении фокуса</translation>
    </message>
    <message>
        <source>提示样式</source>
        <translation>Вид индикатора</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Предпросмотр</translation>
    </message>
    <message>
        <source>切换输入法或大小写时显示提示</source>
        <translation>Показывать при смене метода ввода или Caps Lock</translation>
    </message>
    <message>
        <source>切换应用时始终显示当前输入法</source>
        <translation>Показывать метод ввода при каждой смене приложения</translation>
    </message>
    <message>
        <source>显示位置</source>
        <translation>Положение</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Цвет текста</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>Длительность</translation>
    </message>
    <message>
        <source>显示大小</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>Непрозрачность фона</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>Размер шрифта</translation>
    </message>
    <message>
        <source>切换输入法或大小写时，会显示类似提示。</source>
        <translation>Так выглядит индикатор.</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Индикатор</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Правила</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>当前输入法</source>
        <translation>Метод ввода</translation>
    </message>
    <message>
        <source>大小写状态</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>输入法框架</source>
        <translation>Фреймворк ввода</translation>
    </message>
    <message>
        <source>会话</source>
        <translation>Сеанс</translation>
    </message>
    <message>
        <source>GNOME Shell 扩展</source>
        <translation>Расширение GNOME Shell</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>Текущее состояние</translation>
    </message>
    <message>
        <source>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</source>
        <translation>Через своё расширение GNOME Shell Tavrin следит за активным приложением, источниками ввода и Caps Lock.</translation>
    </message>
    <message>
        <source>启用后 Tavrin 立即开始跟随，无需重新启动。</source>
        <translation>Как только оно включено, Tavrin сразу начинает следить, без перезапуска.</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>Проверка…</translation>
    </message>
    <message>
        <source>已启用</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>已安装，未启用</source>
        <translation>Установлено, не включено</translation>
    </message>
    <message>
        <source>在终端中运行以下命令启用它：</source>
        <translation>Включите его, выполнив в терминале команду:</translation>
    </message>
    <message>
        <source>未安装</source>
        <translation>Не установлено</translation>
    </message>
    <message>
        <source>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</source>
        <translation>GNOME Shell не находит его: установите его вместе с Tavrin. В Wayland GNOME Shell видит новое расширение только после повторного входа в систему. Затем включите его, выполнив в терминале команду:</translation>
    </message>
    <message>
        <source>不支持此版本的 GNOME Shell</source>
        <translation>Не подходит для этой версии GNOME Shell</translation>
    </message>
    <message>
        <source>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</source>
        <translation>Расширение этой версии Tavrin не знает запущенную версию GNOME Shell, поэтому Shell не запустит его, и включение не поможет. Обновите Tavrin до версии, поддерживающей эту GNOME Shell, затем войдите в систему заново.</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>GNOME Shell 运行它时出错：</source>
        <translation>GNOME Shell не удалось запустить его: </translation>
    </message>
    <message>
        <source>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</source>
        <translation>Сообщите нам этот текст вместе с версией Tavrin. Shell попробует снова при следующем входе.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>使用当前输入法</source>
        <translation>Текущий метод ввода</translation>
    </message>
    <message>
        <source>上次使用的输入法</source>
        <translation>Последний метод ввода</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>О программе Tavrin</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Настройки…</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Параметры...</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Параметры…</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Службы</translation>
    </message>
    <message>
        <source>Hide Tavrin</source>
        <translation>Скрыть Tavrin</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>Скрыть остальные</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Показать все</translation>
    </message>
    <message>
        <source>Quit Tavrin</source>
        <translation>Завершить Tavrin</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>Вставить и согласовать стиль</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Start Dictation...</source>
        <translation>Начать диктовку...</translation>
    </message>
    <message>
        <source>Start Dictation…</source>
        <translation>Начать диктовку…</translation>
    </message>
    <message>
        <source>Emoji &amp; Symbols</source>
        <translation>Эмодзи и символы</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>Во весь экран</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Окно</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>Все окна на передний план</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Справка Tavrin</translation>
    </message>
    <message>
        <source>设置...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>Tavrin 帮助</source>
        <translation>Справка Tavrin</translation>
    </message>
    <message>
        <source>输入法: %@</source>
        <translation>Метод ввода: %@</translation>
    </message>
    <message>
        <source>大小写: %@</source>
        <translation>Caps Lock: %@</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>© 2026 Tavrin 开发团队</source>
        <translation>© 2026 Разработчики Tavrin</translation>
    </message>
    <message>
        <source>菜单栏与状态</source>
        <translation>Системный лоток и состояние</translation>
    </message>
    <message>
        <source>查看输入法</source>
        <translation>Текущий метод ввода</translation>
    </message>
    <message>
        <source>点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。</source>
        <translation>Нажмите на значок клавиатуры в системном лотке, чтобы увидеть текущий метод ввода и состояние Caps Lock.</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>Открыть настройки</translation>
    </message>
    <message>
        <source>从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。</source>
        <translation>Выберите «Настройки» в меню системного лотка или нажмите Ctrl+запятая, чтобы открыть окно настроек.</translation>
    </message>
    <message>
        <source>保持后台运行</source>
        <translation>Работа в фоне</translation>
    </message>
    <message>
        <source>关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。</source>
        <translation>Закрытие окна настроек или справки не завершает Tavrin; чтобы выйти, выберите «Выход» в меню системного лотка.</translation>
    </message>
    <message>
        <source>HUD 提示</source>
        <translation>Индикатор</translation>
    </message>
    <message>
        <source>手动切换输入法时，屏幕会显示当前实际生效的输入法。</source>
        <translation>Когда вы сами переключаете метод ввода, индикатор показывает тот, что действительно включён.</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</source>
        <translation>При переключении Caps Lock индикатор показывает ВКЛ или ВЫКЛ.</translation>
    </message>
    <message>
        <source>切换 App</source>
        <translation>Смена приложений</translation>
    </message>
    <message>
        <source>可在“提示”设置中开启切换 App 时始终显示当前输入法。</source>
        <translation>В настройках индикатора можно включить показ метода ввода при каждом переключении приложений.</translation>
    </message>
    <message>
        <source>外观与位置</source>
        <translation>Вид и положение</translation>
    </message>
    <message>
        <source>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</source>
        <translation>Положение, размер, шрифт, цвет, непрозрачность и длительность индикатора настраиваются.</translation>
    </message>
    <message>
        <source>按 App 记忆输入法</source>
        <translation>Метод ввода для каждого приложения</translation>
    </message>
    <message>
        <source>自动记忆</source>
        <translation>Запоминается само</translation>
    </message>
    <message>
        <source>应用会记录每个 App 最后一次实际使用的输入法。</source>
        <translation>Tavrin запоминает, каким методом ввода каждое приложение пользовалось в последний раз.</translation>
    </message>
    <message>
        <source>上次使用</source>
        <translation>Последний</translation>
    </message>
    <message>
        <source>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</source>
        <translation>Выберите для фокуса «Последний метод ввода» — и он будет восстанавливаться при каждом возврате в приложение.</translation>
    </message>
    <message>
        <source>首次使用</source>
        <translation>Первый запуск</translation>
    </message>
    <message>
        <source>没有历史记录时不会强制切换，而是学习当前系统输入法。</source>
        <translation>Пока истории нет, Tavrin не переключает метод ввода, а запоминает текущий.</translation>
    </message>
    <message>
        <source>实际结果</source>
        <translation>Что считается</translation>
    </message>
    <message>
        <source>恢复后以系统实际生效的输入法为准，并自动更新记录。</source>
        <translation>После восстановления учитывается метод ввода, который действительно включён, и запись обновляется.</translation>
    </message>
    <message>
        <source>输入法策略</source>
        <translation>Правила метода ввода</translation>
    </message>
    <message>
        <source>沿用系统当前输入法，不主动执行切换。</source>
        <translation>Оставляет включённый метод ввода; Tavrin ничего не переключает.</translation>
    </message>
    <message>
        <source>固定输入法</source>
        <translation>Фиксированный метод ввода</translation>
    </message>
    <message>
        <source>可为 App 启动或激活时指定一个固定输入法。</source>
        <translation>Назначьте приложению один метод ввода при запуске или при получении фокуса.</translation>
    </message>
    <message>
        <source>全局规则</source>
        <translation>Общие правила</translation>
    </message>
    <message>
        <source>“通用”设置中的启动和激活策略会应用到所有 App。</source>
        <translation>Правила запуска и фокуса в разделе «Общие» действуют для всех приложений.</translation>
    </message>
    <message>
        <source>自定义规则</source>
        <translation>Правила приложений</translation>
    </message>
    <message>
        <source>为指定 App 配置的规则优先于全局设置。</source>
        <translation>Собственное правило приложения важнее общих правил.</translation>
    </message>
    <message>
        <source>添加规则</source>
        <translation>Добавление правила</translation>
    </message>
    <message>
        <source>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</source>
        <translation>В разделе «Правила приложений» нажмите +, выберите приложение и задайте правила запуска и фокуса.</translation>
    </message>
    <message>
        <source>分别配置</source>
        <translation>Раздельные правила</translation>
    </message>
    <message>
        <source>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</source>
        <translation>Правило запуска действует только при запуске приложения, правило фокуса — при каждом возврате к нему.</translation>
    </message>
    <message>
        <source>选中 App 后点击删除按钮，即可恢复使用全局策略。</source>
        <translation>Выберите приложение и нажмите кнопку удаления — для него снова будут действовать общие правила.</translation>
    </message>
    <message>
        <source>常用设置</source>
        <translation>Повседневные настройки</translation>
    </message>
    <message>
        <source>可让 Tavrin 在登录 macOS 后自动运行。</source>
        <translation>Tavrin будет запускаться автоматически при входе в систему.</translation>
    </message>
    <message>
        <source>程序坞图标</source>
        <translation>Панель задач</translation>
    </message>
    <message>
        <source>可按需显示或隐藏 Dock 图标，不影响菜单栏功能。</source>
        <translation>Показывать или скрывать окна Tavrin на панели задач и в переключателе окон; значок в системном лотке работает в любом случае.</translation>
    </message>
    <message>
        <source>状态检查</source>
        <translation>Проверка состояния</translation>
    </message>
    <message>
        <source>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</source>
        <translation>Страница «Состояние» в настройках показывает текущий метод ввода и состояние Caps Lock.</translation>
    </message>
    <message>
        <source>菜单栏键盘状态与输入法切换指南</source>
        <translation>Состояние клавиатуры в лотке и методы ввода для приложений</translation>
    </message>
    <message>
        <source>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</source>
        <translation>labwc не позволяет программам переключать раскладки клавиатуры: Tavrin показывает и запоминает раскладку каждого приложения, но чтобы возвращать её при переключении приложений, нужен fcitx5 или IBus.</translation>
    </message>
</context>
</TS>
