<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>사용법: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[옵션]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>옵션:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>명령행 옵션 도움말을 표시합니다.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt 전용 옵션을 포함한 도움말을 표시합니다.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>버전 정보를 표시합니다.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>알 수 없는 옵션 &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>알 수 없는 옵션: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; 뒤에 값이 없습니다.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; 뒤에 예상하지 못한 값이 있습니다.</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</source>
        <translation>입력기와 Caps Lock을 표시하고, 앱마다 입력기를 기억합니다.</translation>
    </message>
    <message>
        <source>Open the settings window, in the running Tavrin when there is one.</source>
        <translation>설정 창을 엽니다(Tavrin이 실행 중이면 그 안에서).</translation>
    </message>
    <message>
        <source>Ask the running Tavrin to quit; it saves what it remembers.</source>
        <translation>실행 중인 Tavrin을 종료합니다. 기억한 내용은 저장됩니다.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>예상하지 못한 인수 &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--settings and --quit cannot be given together.</source>
        <translation>--settings와 --quit은 함께 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>켬</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>拼</source>
        <translation>拼</translation>
    </message>
    <message>
        <source>简体拼音</source>
        <translation>병음</translation>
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
        <translation>감지 안 됨</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>왼쪽 위</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>가운데 위</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>오른쪽 위</translation>
    </message>
    <message>
        <source>屏幕居中</source>
        <translation>화면 가운데</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>왼쪽 아래</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>가운데 아래</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>오른쪽 아래</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>흰색</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>검은색</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>청록색</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>녹색</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>노란색</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>응용 프로그램 선택</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>실행 시</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>활성화 시</translation>
    </message>
    <message>
        <source>删除规则</source>
        <translation>규칙 제거</translation>
    </message>
    <message>
        <source>还没有自定义规则</source>
        <translation>아직 앱 규칙이 없습니다</translation>
    </message>
    <message>
        <source>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</source>
        <translation>아래의 +를 눌러 앱을 고른 다음, 실행 시와 활성화 시의 입력기를 지정하세요.</translation>
    </message>
    <message>
        <source>添加应用</source>
        <translation>앱 추가</translation>
    </message>
    <message>
        <source>删除选中的应用规则</source>
        <translation>선택한 앱 규칙 제거</translation>
    </message>
    <message>
        <source>自定义 App</source>
        <translation>앱 규칙</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>버전 %1</translation>
    </message>
    <message>
        <source>一款轻量的 macOS 键盘状态提示工具，用于在切换输入法、大小写状态变化时显示即时 HUD，并支持为不同 App 记住和恢复常用输入法。</source>
        <translation>Linux용 가벼운 키보드 상태 도구입니다. 입력기나 Caps Lock이 바뀌면 바로 화면 표시를 띄우고, 앱마다 입력기를 기억했다가 되돌려 줍니다.</translation>
    </message>
    <message>
        <source>输入法提示</source>
        <translation>입력기</translation>
    </message>
    <message>
        <source>切换输入法时显示简洁的半透明提示。</source>
        <translation>입력기를 바꾸면 깔끔한 반투명 표시가 나타납니다.</translation>
    </message>
    <message>
        <source>大小写提示</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时显示 ON/OFF。</source>
        <translation>Caps Lock이 바뀌면 켬 또는 끔을 표시합니다.</translation>
    </message>
    <message>
        <source>为指定应用配置启动和激活时的输入法。</source>
        <translation>앱이 실행되거나 활성화될 때 사용할 입력기를 고릅니다.</translation>
    </message>
    <message>
        <source>菜单栏常驻</source>
        <translation>시스템 트레이 아이콘</translation>
    </message>
    <message>
        <source>通过状态栏菜单快速查看状态、打开设置和退出。</source>
        <translation>시스템 트레이 메뉴에서 상태를 확인하고, 설정을 열거나 종료할 수 있습니다.</translation>
    </message>
    <message>
        <source>关于 Tavrin</source>
        <translation>Tavrin 정보</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>输入法行为</source>
        <translation>입력기 동작</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>로그인할 때 시작</translation>
    </message>
    <message>
        <source>启动后显示设置窗口</source>
        <translation>시작할 때 설정 표시</translation>
    </message>
    <message>
        <source>显示程序坞图标</source>
        <translation>작업 표시줄에 표시</translation>
    </message>
    <message>
        <source>应用启动时</source>
        <translation>앱이 실행될 때</translation>
    </message>
    <message>
        <source>应用激活时</source>
        <translation>앱이 활성화될 때</translation>
    </message>
    <message>
        <source>提示样式</source>
        <translation>표시 스타일</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>미리 보기</translation>
    </message>
    <message>
        <source>切换输入法或大小写时显示提示</source>
        <translation>입력기나 Caps Lock이 바뀌면 표시</translation>
    </message>
    <message>
        <source>切换应用时始终显示当前输入法</source>
        <translation>앱을 전환할 때 항상 입력기 표시</translation>
    </message>
    <message>
        <source>显示位置</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>글자 색</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>표시 시간</translation>
    </message>
    <message>
        <source>显示大小</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>배경 불투명도</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>글꼴 크기</translation>
    </message>
    <message>
        <source>切换输入法或大小写时，会显示类似提示。</source>
        <translation>화면 표시는 이렇게 보입니다.</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>화면 표시</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>앱 규칙</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>当前输入法</source>
        <translation>입력기</translation>
    </message>
    <message>
        <source>大小写状态</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>输入法框架</source>
        <translation>입력기 프레임워크</translation>
    </message>
    <message>
        <source>会话</source>
        <translation>세션</translation>
    </message>
    <message>
        <source>GNOME Shell 扩展</source>
        <translation>GNOME Shell 확장</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>현재 상태</translation>
    </message>
    <message>
        <source>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</source>
        <translation>Tavrin은 GNOME Shell 확장을 통해 활성 응용 프로그램, 입력 소스, Caps Lock을 따라갑니다.</translation>
    </message>
    <message>
        <source>启用后 Tavrin 立即开始跟随，无需重新启动。</source>
        <translation>활성화하면 다시 시작하지 않아도 바로 따라갑니다.</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>확인하는 중…</translation>
    </message>
    <message>
        <source>已启用</source>
        <translation>활성화됨</translation>
    </message>
    <message>
        <source>已安装，未启用</source>
        <translation>설치됨, 활성화 안 됨</translation>
    </message>
    <message>
        <source>在终端中运行以下命令启用它：</source>
        <translation>터미널에서 다음 명령을 실행해 활성화하세요:</translation>
    </message>
    <message>
        <source>未安装</source>
        <translation>설치 안 됨</translation>
    </message>
    <message>
        <source>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</source>
        <translation>GNOME Shell이 확장을 찾지 못합니다. Tavrin과 함께 설치하세요. Wayland에서는 새로 설치한 확장을 다시 로그인한 뒤에야 인식합니다. 그런 다음 터미널에서 다음 명령을 실행해 활성화하세요:</translation>
    </message>
    <message>
        <source>不支持此版本的 GNOME Shell</source>
        <translation>이 GNOME Shell 버전은 지원하지 않음</translation>
    </message>
    <message>
        <source>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</source>
        <translation>이 Tavrin의 확장은 실행 중인 GNOME Shell 버전을 모르기 때문에 Shell이 실행하지 않으며, 활성화해도 소용이 없습니다. 이 GNOME Shell을 지원하는 버전으로 Tavrin을 업데이트한 뒤 다시 로그인하세요.</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>GNOME Shell 运行它时出错：</source>
        <translation>GNOME Shell이 실행하지 못했습니다: </translation>
    </message>
    <message>
        <source>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</source>
        <translation>이 내용을 Tavrin 버전과 함께 알려 주세요. Shell은 다음 로그인 때 다시 시도합니다.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>使用当前输入法</source>
        <translation>현재 입력기 사용</translation>
    </message>
    <message>
        <source>上次使用的输入法</source>
        <translation>마지막으로 쓴 입력기</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>Tavrin 정보</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>설정...</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>설정…</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>환경설정...</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>환경설정…</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>서비스</translation>
    </message>
    <message>
        <source>Hide Tavrin</source>
        <translation>Tavrin 가리기</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>기타 가리기</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>모두 보기</translation>
    </message>
    <message>
        <source>Quit Tavrin</source>
        <translation>Tavrin 종료</translation>
    </message>
    <message>
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>잘라내기</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>붙여넣기 및 스타일 일치</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>Start Dictation...</source>
        <translation>받아쓰기 시작...</translation>
    </message>
    <message>
        <source>Start Dictation…</source>
        <translation>받아쓰기 시작…</translation>
    </message>
    <message>
        <source>Emoji &amp; Symbols</source>
        <translation>이모지 및 기호</translation>
    </message>
    <message>
        <source>View</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>전체 화면 시작</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>창</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>확대/축소</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>모두 앞으로 가져오기</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Tavrin 도움말</translation>
    </message>
    <message>
        <source>设置...</source>
        <translation>설정...</translation>
    </message>
    <message>
        <source>Tavrin 帮助</source>
        <translation>Tavrin 도움말</translation>
    </message>
    <message>
        <source>输入法: %@</source>
        <translation>입력기: %@</translation>
    </message>
    <message>
        <source>大小写: %@</source>
        <translation>Caps Lock: %@</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>© 2026 Tavrin 开发团队</source>
        <translation>© 2026 Tavrin 개발자</translation>
    </message>
    <message>
        <source>菜单栏与状态</source>
        <translation>시스템 트레이와 상태</translation>
    </message>
    <message>
        <source>查看输入法</source>
        <translation>입력기 확인</translation>
    </message>
    <message>
        <source>点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。</source>
        <translation>시스템 트레이의 키보드 아이콘을 누르면 현재 입력기와 Caps Lock 상태를 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>설정 열기</translation>
    </message>
    <message>
        <source>从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。</source>
        <translation>시스템 트레이 메뉴에서 ‘설정’을 고르거나 Ctrl+쉼표를 누르면 설정 창이 열립니다.</translation>
    </message>
    <message>
        <source>保持后台运行</source>
        <translation>백그라운드 실행</translation>
    </message>
    <message>
        <source>关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。</source>
        <translation>설정이나 도움말 창을 닫아도 Tavrin은 종료되지 않습니다. 종료하려면 시스템 트레이 메뉴에서 ‘종료’를 고르세요.</translation>
    </message>
    <message>
        <source>HUD 提示</source>
        <translation>화면 표시</translation>
    </message>
    <message>
        <source>手动切换输入法时，屏幕会显示当前实际生效的输入法。</source>
        <translation>입력기를 직접 바꾸면 실제로 적용된 입력기가 화면에 표시됩니다.</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</source>
        <translation>Caps Lock이 바뀌면 켬 또는 끔이 표시됩니다.</translation>
    </message>
    <message>
        <source>切换 App</source>
        <translation>앱 전환</translation>
    </message>
    <message>
        <source>可在“提示”设置中开启切换 App 时始终显示当前输入法。</source>
        <translation>‘화면 표시’ 설정에서 앱을 전환할 때마다 입력기를 표시하도록 할 수 있습니다.</translation>
    </message>
    <message>
        <source>外观与位置</source>
        <translation>모양과 위치</translation>
    </message>
    <message>
        <source>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</source>
        <translation>화면 표시의 위치, 크기, 글꼴, 색, 불투명도, 표시 시간을 조정할 수 있습니다.</translation>
    </message>
    <message>
        <source>按 App 记忆输入法</source>
        <translation>앱별 입력기</translation>
    </message>
    <message>
        <source>自动记忆</source>
        <translation>자동 기억</translation>
    </message>
    <message>
        <source>应用会记录每个 App 最后一次实际使用的输入法。</source>
        <translation>Tavrin은 앱마다 마지막으로 실제 사용한 입력기를 기억합니다.</translation>
    </message>
    <message>
        <source>上次使用</source>
        <translation>마지막 사용</translation>
    </message>
    <message>
        <source>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</source>
        <translation>활성화 시 정책을 ‘마지막으로 쓴 입력기’로 정하면 앱으로 돌아올 때마다 되돌려 줍니다.</translation>
    </message>
    <message>
        <source>首次使用</source>
        <translation>처음 사용</translation>
    </message>
    <message>
        <source>没有历史记录时不会强制切换，而是学习当前系统输入法。</source>
        <translation>기록이 없으면 강제로 바꾸지 않고 현재 입력기를 익힙니다.</translation>
    </message>
    <message>
        <source>实际结果</source>
        <translation>실제 결과</translation>
    </message>
    <message>
        <source>恢复后以系统实际生效的输入法为准，并自动更新记录。</source>
        <translation>되돌린 뒤에는 실제로 적용된 입력기를 기준으로 하고 기록도 그에 맞게 고칩니다.</translation>
    </message>
    <message>
        <source>输入法策略</source>
        <translation>입력기 정책</translation>
    </message>
    <message>
        <source>沿用系统当前输入法，不主动执行切换。</source>
        <translation>지금 쓰는 입력기를 그대로 두며, Tavrin은 바꾸지 않습니다.</translation>
    </message>
    <message>
        <source>固定输入法</source>
        <translation>고정 입력기</translation>
    </message>
    <message>
        <source>可为 App 启动或激活时指定一个固定输入法。</source>
        <translation>앱이 실행되거나 활성화될 때 쓸 입력기 하나를 지정합니다.</translation>
    </message>
    <message>
        <source>全局规则</source>
        <translation>전역 정책</translation>
    </message>
    <message>
        <source>“通用”设置中的启动和激活策略会应用到所有 App。</source>
        <translation>‘일반’의 실행 및 활성화 정책은 모든 앱에 적용됩니다.</translation>
    </message>
    <message>
        <source>自定义规则</source>
        <translation>앱 규칙</translation>
    </message>
    <message>
        <source>为指定 App 配置的规则优先于全局设置。</source>
        <translation>앱에 지정한 규칙이 전역 정책보다 우선합니다.</translation>
    </message>
    <message>
        <source>添加规则</source>
        <translation>규칙 추가</translation>
    </message>
    <message>
        <source>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</source>
        <translation>‘앱 규칙’에서 +를 누르고 앱을 고른 다음 실행 및 활성화 정책을 정합니다.</translation>
    </message>
    <message>
        <source>分别配置</source>
        <translation>따로 설정</translation>
    </message>
    <message>
        <source>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</source>
        <translation>실행 정책은 앱이 실행될 때만, 활성화 정책은 앱으로 돌아올 때마다 쓰입니다.</translation>
    </message>
    <message>
        <source>选中 App 后点击删除按钮，即可恢复使用全局策略。</source>
        <translation>앱을 고르고 제거 단추를 누르면 전역 정책으로 돌아갑니다.</translation>
    </message>
    <message>
        <source>常用设置</source>
        <translation>자주 쓰는 설정</translation>
    </message>
    <message>
        <source>可让 Tavrin 在登录 macOS 后自动运行。</source>
        <translation>데스크톱에 로그인하면 Tavrin이 자동으로 시작됩니다.</translation>
    </message>
    <message>
        <source>程序坞图标</source>
        <translation>작업 표시줄</translation>
    </message>
    <message>
        <source>可按需显示或隐藏 Dock 图标，不影响菜单栏功能。</source>
        <translation>Tavrin 창을 작업 표시줄과 창 전환기에 표시할지 정합니다. 시스템 트레이 아이콘은 어느 쪽이든 동작합니다.</translation>
    </message>
    <message>
        <source>状态检查</source>
        <translation>상태 확인</translation>
    </message>
    <message>
        <source>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</source>
        <translation>설정의 ‘상태’ 페이지에서 현재 입력기와 Caps Lock 상태를 확인할 수 있습니다.</translation>
    </message>
    <message>
        <source>菜单栏键盘状态与输入法切换指南</source>
        <translation>시스템 트레이의 키보드 상태와 앱을 따라가는 입력기</translation>
    </message>
    <message>
        <source>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</source>
        <translation>labwc에서는 프로그램이 키보드 배치를 바꿀 수 없습니다. Tavrin은 앱마다 배치를 보여 주고 기억하지만, 앱을 바꿀 때 배치를 되돌리려면 fcitx5나 IBus가 필요합니다.</translation>
    </message>
</context>
</TS>
