<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Використання: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[параметри]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметри:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Показати довідку щодо параметрів командного рядка.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Показати довідку разом із параметрами Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Показати відомості про версію.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Невідомий параметр «%1».</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Невідомі параметри: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Після «%1» не вказано значення.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Неочікуване значення після «%1».</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</source>
        <translation>Показує метод введення й Caps Lock і запам&apos;ятовує метод введення кожної програми.</translation>
    </message>
    <message>
        <source>Open the settings window, in the running Tavrin when there is one.</source>
        <translation>Відкрити вікно налаштувань (у запущеному Tavrin, якщо він є).</translation>
    </message>
    <message>
        <source>Ask the running Tavrin to quit; it saves what it remembers.</source>
        <translation>Завершити запущений Tavrin; він збереже те, що запам&apos;ятав.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Неочікуваний аргумент «%1».</translation>
    </message>
    <message>
        <source>--settings and --quit cannot be given together.</source>
        <translation>--settings і --quit не можна вказувати разом.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>УВІМК</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>ВИМК</translation>
    </message>
    <message>
        <source>拼</source>
        <translation>拼</translation>
    </message>
    <message>
        <source>简体拼音</source>
        <translation>Піньїнь</translation>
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
        <translation>Не визначено</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Угорі ліворуч</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Угорі по центру</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Угорі праворуч</translation>
    </message>
    <message>
        <source>屏幕居中</source>
        <translation>По центру екрана</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Унизу ліворуч</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Унизу по центру</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Унизу праворуч</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>Білий</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>Чорний</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Блакитний</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Зелений</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Жовтий</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>Вибір програми</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Скасувати</translation>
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
        <translation>Вилучити правило</translation>
    </message>
    <message>
        <source>还没有自定义规则</source>
        <translation>Правил для програм ще немає</translation>
    </message>
    <message>
        <source>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</source>
        <translation>Натисніть + унизу, виберіть програму й задайте її метод введення під час запуску та отримання фокуса.</translation>
    </message>
    <message>
        <source>添加应用</source>
        <translation>Додати програму</translation>
    </message>
    <message>
        <source>删除选中的应用规则</source>
        <translation>Вилучити вибране правило</translation>
    </message>
    <message>
        <source>自定义 App</source>
        <translation>Правила програм</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>Версія %1</translation>
    </message>
    <message>
        <source>一款轻量的 macOS 键盘状态提示工具，用于在切换输入法、大小写状态变化时显示即时 HUD，并支持为不同 App 记住和恢复常用输入法。</source>
        <translation>Легка утиліта стану клавіатури для Linux. Миттєво показує індикатор, коли змінюється метод введення або Caps Lock, запам&apos;ятовує та відновлює метод введення кожної програми.</translation>
    </message>
    <message>
        <source>输入法提示</source>
        <translation>Метод введення</translation>
    </message>
    <message>
        <source>切换输入法时显示简洁的半透明提示。</source>
        <translation>Охайний напівпрозорий індикатор під час зміни методу введення.</translation>
    </message>
    <message>
        <source>大小写提示</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时显示 ON/OFF。</source>
        <translation>Показує УВІМК або ВИМК, коли перемикається Caps Lock.</translation>
    </message>
    <message>
        <source>为指定应用配置启动和激活时的输入法。</source>
        <translation>Виберіть метод введення, який програма отримує під час запуску або отримання фокуса.</translation>
    </message>
    <message>
        <source>菜单栏常驻</source>
        <translation>Значок у лотку</translation>
    </message>
    <message>
        <source>通过状态栏菜单快速查看状态、打开设置和退出。</source>
        <translation>Меню в системному лотку показує стан, відкриває налаштування й завершує роботу.</translation>
    </message>
    <message>
        <source>关于 Tavrin</source>
        <translation>Про Tavrin</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>输入法行为</source>
        <translation>Поведінка методу введення</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>Запускати під час входу</translation>
    </message>
    <message>
        <source>启动后显示设置窗口</source>
        <translation>Показувати налаштування під час запуску</translation>
    </message>
    <message>
        <source>显示程序坞图标</source>
        <translation>Показувати на панелі задач</translation>
    </message>
    <message>
        <source>应用启动时</source>
        <translation>Під час запуску програми</translation>
    </message>
    <message>
        <source>应用激活时</source>
        <translation>Коли програма отримує фокус</translation>
    </message>
    <message>
        <source>提示样式</source>
        <translation>Вигляд індикатора</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Попередній перегляд</translation>
    </message>
    <message>
        <source>切换输入法或大小写时显示提示</source>
        <translation>Показувати при зміні методу введення або Caps Lock</translation>
    </message>
    <message>
        <source>切换应用时始终显示当前输入法</source>
        <translation>Показувати метод введення при кожній зміні програми</translation>
    </message>
    <message>
        <source>显示位置</source>
        <translation>Розташування</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Колір тексту</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>Тривалість</translation>
    </message>
    <message>
        <source>显示大小</source>
        <translation>Розмір</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>Непрозорість тла</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>Розмір шрифту</translation>
    </message>
    <message>
        <source>切换输入法或大小写时，会显示类似提示。</source>
        <translation>Так виглядає індикатор.</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Індикатор</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Правила</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Стан</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>当前输入法</source>
        <translation>Метод введення</translation>
    </message>
    <message>
        <source>大小写状态</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>输入法框架</source>
        <translation>Фреймворк введення</translation>
    </message>
    <message>
        <source>会话</source>
        <translation>Сеанс</translation>
    </message>
    <message>
        <source>GNOME Shell 扩展</source>
        <translation>Розширення GNOME Shell</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>Поточний стан</translation>
    </message>
    <message>
        <source>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</source>
        <translation>Через своє розширення GNOME Shell Tavrin стежить за активною програмою, джерелами введення та Caps Lock.</translation>
    </message>
    <message>
        <source>启用后 Tavrin 立即开始跟随，无需重新启动。</source>
        <translation>Щойно його ввімкнено, Tavrin одразу починає стежити, без перезапуску.</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>Перевірка…</translation>
    </message>
    <message>
        <source>已启用</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>已安装，未启用</source>
        <translation>Встановлено, не ввімкнено</translation>
    </message>
    <message>
        <source>在终端中运行以下命令启用它：</source>
        <translation>Увімкніть його, виконавши в терміналі команду:</translation>
    </message>
    <message>
        <source>未安装</source>
        <translation>Не встановлено</translation>
    </message>
    <message>
        <source>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</source>
        <translation>GNOME Shell не знаходить його: встановіть його разом із Tavrin. У Wayland GNOME Shell бачить нове розширення лише після повторного входу. Потім увімкніть його, виконавши в терміналі команду:</translation>
    </message>
    <message>
        <source>不支持此版本的 GNOME Shell</source>
        <translation>Не підходить для цієї версії GNOME Shell</translation>
    </message>
    <message>
        <source>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</source>
        <translation>Розширення цієї версії Tavrin не знає запущеної версії GNOME Shell, тож Shell не запустить його, і ввімкнення не допоможе. Оновіть Tavrin до версії, що підтримує цю GNOME Shell, а потім увійдіть знову.</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>GNOME Shell 运行它时出错：</source>
        <translation>GNOME Shell не вдалося запустити його: </translation>
    </message>
    <message>
        <source>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</source>
        <translation>Повідомте нам цей текст разом із версією Tavrin. Shell спробує знову під час наступного входу.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Увімкнено</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Вимкнено</translation>
    </message>
    <message>
        <source>使用当前输入法</source>
        <translation>Поточний метод</translation>
    </message>
    <message>
        <source>上次使用的输入法</source>
        <translation>Останній метод</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>Про Tavrin</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Налаштування...</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Налаштування…</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Параметри...</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Параметри…</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Служби</translation>
    </message>
    <message>
        <source>Hide Tavrin</source>
        <translation>Сховати Tavrin</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>Сховати інші</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Показати всі</translation>
    </message>
    <message>
        <source>Quit Tavrin</source>
        <translation>Вийти з Tavrin</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Зміни</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторити</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вирізати</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставити</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>Вставити й узгодити стиль</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Вилучити</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Виділити все</translation>
    </message>
    <message>
        <source>Start Dictation...</source>
        <translation>Почати диктування...</translation>
    </message>
    <message>
        <source>Start Dictation…</source>
        <translation>Почати диктування…</translation>
    </message>
    <message>
        <source>Emoji &amp; Symbols</source>
        <translation>Емодзі та символи</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вигляд</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>На весь екран</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Вікно</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Згорнути</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>Усі вікна на передній план</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Довідка Tavrin</translation>
    </message>
    <message>
        <source>设置...</source>
        <translation>Налаштування...</translation>
    </message>
    <message>
        <source>Tavrin 帮助</source>
        <translation>Довідка Tavrin</translation>
    </message>
    <message>
        <source>输入法: %@</source>
        <translation>Метод введення: %@</translation>
    </message>
    <message>
        <source>大小写: %@</source>
        <translation>Caps Lock: %@</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Вийти</translation>
    </message>
    <message>
        <source>© 2026 Tavrin 开发团队</source>
        <translation>© 2026 Розробники Tavrin</translation>
    </message>
    <message>
        <source>菜单栏与状态</source>
        <translation>Системний лоток і стан</translation>
    </message>
    <message>
        <source>查看输入法</source>
        <translation>Поточний метод введення</translation>
    </message>
    <message>
        <source>点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。</source>
        <translation>Натисніть значок клавіатури в системному лотку, щоб побачити поточний метод введення та стан Caps Lock.</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>Відкрити налаштування</translation>
    </message>
    <message>
        <source>从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。</source>
        <translation>Виберіть «Налаштування» в меню системного лотка або натисніть Ctrl+кома, щоб відкрити вікно налаштувань.</translation>
    </message>
    <message>
        <source>保持后台运行</source>
        <translation>Робота у фоні</translation>
    </message>
    <message>
        <source>关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。</source>
        <translation>Закриття вікна налаштувань або довідки не завершує Tavrin; щоб вийти, виберіть «Вийти» в меню системного лотка.</translation>
    </message>
    <message>
        <source>HUD 提示</source>
        <translation>Індикатор</translation>
    </message>
    <message>
        <source>手动切换输入法时，屏幕会显示当前实际生效的输入法。</source>
        <translation>Коли ви самі перемикаєте метод введення, індикатор показує той, що справді діє.</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</source>
        <translation>Коли перемикається Caps Lock, індикатор показує УВІМК або ВИМК.</translation>
    </message>
    <message>
        <source>切换 App</source>
        <translation>Перемикання програм</translation>
    </message>
    <message>
        <source>可在“提示”设置中开启切换 App 时始终显示当前输入法。</source>
        <translation>У налаштуваннях індикатора можна ввімкнути показ методу введення під час кожного перемикання програм.</translation>
    </message>
    <message>
        <source>外观与位置</source>
        <translation>Вигляд і розташування</translation>
    </message>
    <message>
        <source>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</source>
        <translation>Розташування, розмір, шрифт, колір, непрозорість і тривалість індикатора можна налаштувати.</translation>
    </message>
    <message>
        <source>按 App 记忆输入法</source>
        <translation>Метод введення для кожної програми</translation>
    </message>
    <message>
        <source>自动记忆</source>
        <translation>Запам&apos;ятовується саме</translation>
    </message>
    <message>
        <source>应用会记录每个 App 最后一次实际使用的输入法。</source>
        <translation>Tavrin запам&apos;ятовує, яким методом введення кожна програма користувалася востаннє.</translation>
    </message>
    <message>
        <source>上次使用</source>
        <translation>Останній</translation>
    </message>
    <message>
        <source>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</source>
        <translation>Виберіть для фокуса «Останній метод» — і метод введення буде відновлено щоразу, коли ви повертаєтеся до програми.</translation>
    </message>
    <message>
        <source>首次使用</source>
        <translation>Перше використання</translation>
    </message>
    <message>
        <source>没有历史记录时不会强制切换，而是学习当前系统输入法。</source>
        <translation>Поки історії немає, Tavrin не перемикає метод введення, а запам&apos;ятовує поточний.</translation>
    </message>
    <message>
        <source>实际结果</source>
        <translation>Що враховується</translation>
    </message>
    <message>
        <source>恢复后以系统实际生效的输入法为准，并自动更新记录。</source>
        <translation>Після відновлення враховується метод введення, який справді діє, і запис оновлюється.</translation>
    </message>
    <message>
        <source>输入法策略</source>
        <translation>Правила методу введення</translation>
    </message>
    <message>
        <source>沿用系统当前输入法，不主动执行切换。</source>
        <translation>Залишає активний метод введення; Tavrin нічого не перемикає.</translation>
    </message>
    <message>
        <source>固定输入法</source>
        <translation>Фіксований метод введення</translation>
    </message>
    <message>
        <source>可为 App 启动或激活时指定一个固定输入法。</source>
        <translation>Призначте програмі один метод введення на запуск або отримання фокуса.</translation>
    </message>
    <message>
        <source>全局规则</source>
        <translation>Загальні правила</translation>
    </message>
    <message>
        <source>“通用”设置中的启动和激活策略会应用到所有 App。</source>
        <translation>Правила запуску й фокуса в розділі «Загальні» діють для всіх програм.</translation>
    </message>
    <message>
        <source>自定义规则</source>
        <translation>Правила програм</translation>
    </message>
    <message>
        <source>为指定 App 配置的规则优先于全局设置。</source>
        <translation>Власне правило програми має перевагу над загальними правилами.</translation>
    </message>
    <message>
        <source>添加规则</source>
        <translation>Додавання правила</translation>
    </message>
    <message>
        <source>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</source>
        <translation>У розділі «Правила програм» натисніть +, виберіть програму й задайте правила запуску та фокуса.</translation>
    </message>
    <message>
        <source>分别配置</source>
        <translation>Окремі правила</translation>
    </message>
    <message>
        <source>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</source>
        <translation>Правило запуску діє лише під час запуску програми, правило фокуса — щоразу, коли ви до неї повертаєтеся.</translation>
    </message>
    <message>
        <source>选中 App 后点击删除按钮，即可恢复使用全局策略。</source>
        <translation>Виберіть програму й натисніть кнопку вилучення — для неї знову діятимуть загальні правила.</translation>
    </message>
    <message>
        <source>常用设置</source>
        <translation>Щоденні налаштування</translation>
    </message>
    <message>
        <source>可让 Tavrin 在登录 macOS 后自动运行。</source>
        <translation>Tavrin запускатиметься автоматично під час входу в систему.</translation>
    </message>
    <message>
        <source>程序坞图标</source>
        <translation>Панель задач</translation>
    </message>
    <message>
        <source>可按需显示或隐藏 Dock 图标，不影响菜单栏功能。</source>
        <translation>Показувати чи ховати вікна Tavrin на панелі задач і в перемикачі вікон; значок у системному лотку працює в будь-якому разі.</translation>
    </message>
    <message>
        <source>状态检查</source>
        <translation>Перевірка стану</translation>
    </message>
    <message>
        <source>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</source>
        <translation>Сторінка «Стан» у налаштуваннях показує поточний метод введення та стан Caps Lock.</translation>
    </message>
    <message>
        <source>菜单栏键盘状态与输入法切换指南</source>
        <translation>Стан клавіатури в лотку та методи введення для програм</translation>
    </message>
    <message>
        <source>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</source>
        <translation>labwc не дозволяє програмам перемикати розкладки клавіатури: Tavrin показує й запам’ятовує розкладку кожної програми, але щоб повертати її під час перемикання програм, потрібен fcitx5 або IBus.</translation>
    </message>
</context>
</TS>
