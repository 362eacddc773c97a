<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Cách dùng: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[tùy chọn]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Tùy chọn:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Hiện trợ giúp về các tùy chọn dòng lệnh.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Hiện trợ giúp, gồm cả các tùy chọn riêng của Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Hiện thông tin phiên bản.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Tùy chọn không xác định &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Tùy chọn không xác định: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Thiếu giá trị sau &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Giá trị không mong đợi sau &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>Tavrin</name>
    <message>
        <source>Shows the input method and Caps Lock, and remembers each application&apos;s input method.</source>
        <translation>Hiện bộ gõ và Caps Lock, đồng thời ghi nhớ bộ gõ của từng ứng dụng.</translation>
    </message>
    <message>
        <source>Open the settings window, in the running Tavrin when there is one.</source>
        <translation>Mở cửa sổ cài đặt (trong Tavrin đang chạy nếu có).</translation>
    </message>
    <message>
        <source>Ask the running Tavrin to quit; it saves what it remembers.</source>
        <translation>Yêu cầu Tavrin đang chạy thoát; nó sẽ lưu những gì đã ghi nhớ.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Đối số không mong đợi &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--settings and --quit cannot be given together.</source>
        <translation>Không thể dùng --settings cùng với --quit.</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>BẬT</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>TẮT</translation>
    </message>
    <message>
        <source>拼</source>
        <translation>拼</translation>
    </message>
    <message>
        <source>简体拼音</source>
        <translation>Bính âm</translation>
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
        <translation>Chưa nhận diện</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>Trên cùng bên trái</translation>
    </message>
    <message>
        <source>顶部居中</source>
        <translation>Trên cùng ở giữa</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>Trên cùng bên phải</translation>
    </message>
    <message>
        <source>屏幕居中</source>
        <translation>Giữa màn hình</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>Dưới cùng bên trái</translation>
    </message>
    <message>
        <source>底部居中</source>
        <translation>Dưới cùng ở giữa</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>Dưới cùng bên phải</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>Trắng</translation>
    </message>
    <message>
        <source>黑色</source>
        <translation>Đen</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Lục lam</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Xanh lục</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Vàng</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>Chọn ứng dụng</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Tìm kiếm</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Thêm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Khởi chạy</translation>
    </message>
    <message>
        <source>激活</source>
        <translation>Kích hoạt</translation>
    </message>
    <message>
        <source>删除规则</source>
        <translation>Xóa quy tắc</translation>
    </message>
    <message>
        <source>还没有自定义规则</source>
        <translation>Chưa có quy tắc ứng dụng nào</translation>
    </message>
    <message>
        <source>点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。</source>
        <translation>Bấm + bên dưới để chọn một ứng dụng, rồi đặt bộ gõ cho lúc khởi chạy và lúc kích hoạt.</translation>
    </message>
    <message>
        <source>添加应用</source>
        <translation>Thêm ứng dụng</translation>
    </message>
    <message>
        <source>删除选中的应用规则</source>
        <translation>Xóa quy tắc ứng dụng đã chọn</translation>
    </message>
    <message>
        <source>自定义 App</source>
        <translation>Quy tắc ứng dụng</translation>
    </message>
    <message>
        <source>Tavrin</source>
        <translation>Tavrin</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <translation>Phiên bản %1</translation>
    </message>
    <message>
        <source>一款轻量的 macOS 键盘状态提示工具，用于在切换输入法、大小写状态变化时显示即时 HUD，并支持为不同 App 记住和恢复常用输入法。</source>
        <translation>Tiện ích nhỏ gọn hiển thị trạng thái bàn phím trên Linux. Hiện ngay chỉ báo khi bạn đổi bộ gõ hoặc Caps Lock thay đổi, đồng thời ghi nhớ và khôi phục bộ gõ của từng ứng dụng.</translation>
    </message>
    <message>
        <source>输入法提示</source>
        <translation>Bộ gõ</translation>
    </message>
    <message>
        <source>切换输入法时显示简洁的半透明提示。</source>
        <translation>Chỉ báo gọn gàng, trong suốt mỗi khi bạn đổi bộ gõ.</translation>
    </message>
    <message>
        <source>大小写提示</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时显示 ON/OFF。</source>
        <translation>Hiện BẬT hoặc TẮT khi Caps Lock thay đổi.</translation>
    </message>
    <message>
        <source>为指定应用配置启动和激活时的输入法。</source>
        <translation>Chọn bộ gõ mà ứng dụng nhận được khi khởi chạy hoặc khi được kích hoạt.</translation>
    </message>
    <message>
        <source>菜单栏常驻</source>
        <translation>Biểu tượng khay</translation>
    </message>
    <message>
        <source>通过状态栏菜单快速查看状态、打开设置和退出。</source>
        <translation>Xem trạng thái, mở cài đặt hoặc thoát từ trình đơn ở khay hệ thống.</translation>
    </message>
    <message>
        <source>关于 Tavrin</source>
        <translation>Giới thiệu Tavrin</translation>
    </message>
    <message>
        <source>通用设置</source>
        <translation>Chung</translation>
    </message>
    <message>
        <source>输入法行为</source>
        <translation>Hành vi bộ gõ</translation>
    </message>
    <message>
        <source>登录时启动</source>
        <translation>Khởi động khi đăng nhập</translation>
    </message>
    <message>
        <source>启动后显示设置窗口</source>
        <translation>Hiện cài đặt khi khởi động</translation>
    </message>
    <message>
        <source>显示程序坞图标</source>
        <translation>Hiện trên thanh tác vụ</translation>
    </message>
    <message>
        <source>应用启动时</source>
        <translation>Khi ứng dụng khởi chạy</translation>
    </message>
    <message>
        <source>应用激活时</source>
        <translation>Khi ứng dụng được kích hoạt</translation>
    </message>
    <message>
        <source>提示样式</source>
        <translation>Kiểu chỉ báo</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Xem trước</translation>
    </message>
    <message>
        <source>切换输入法或大小写时显示提示</source>
        <translation>Hiện chỉ báo khi đổi bộ gõ hoặc Caps Lock</translation>
    </message>
    <message>
        <source>切换应用时始终显示当前输入法</source>
        <translation>Luôn hiện bộ gõ khi chuyển ứng dụng</translation>
    </message>
    <message>
        <source>显示位置</source>
        <translation>Vị trí</translation>
    </message>
    <message>
        <source>文字颜色</source>
        <translation>Màu chữ</translation>
    </message>
    <message>
        <source>显示时长</source>
        <translation>Thời lượng</translation>
    </message>
    <message>
        <source>显示大小</source>
        <translation>Kích thước</translation>
    </message>
    <message>
        <source>背景透明度</source>
        <translation>Độ mờ nền</translation>
    </message>
    <message>
        <source>字体大小</source>
        <translation>Cỡ chữ</translation>
    </message>
    <message>
        <source>切换输入法或大小写时，会显示类似提示。</source>
        <translation>Chỉ báo trông như thế này.</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>Chung</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Chỉ báo</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Quy tắc</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Trạng thái</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Giới thiệu</translation>
    </message>
    <message>
        <source>当前输入法</source>
        <translation>Bộ gõ</translation>
    </message>
    <message>
        <source>大小写状态</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>输入法框架</source>
        <translation>Nền tảng bộ gõ</translation>
    </message>
    <message>
        <source>会话</source>
        <translation>Phiên</translation>
    </message>
    <message>
        <source>GNOME Shell 扩展</source>
        <translation>Phần mở rộng GNOME Shell</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>Trạng thái hiện tại</translation>
    </message>
    <message>
        <source>Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。</source>
        <translation>Tavrin theo dõi ứng dụng đang hoạt động, các nguồn nhập và Caps Lock qua phần mở rộng GNOME Shell của mình.</translation>
    </message>
    <message>
        <source>启用后 Tavrin 立即开始跟随，无需重新启动。</source>
        <translation>Khi được bật, Tavrin theo dõi ngay mà không cần khởi động lại.</translation>
    </message>
    <message>
        <source>正在检查…</source>
        <translation>Đang kiểm tra…</translation>
    </message>
    <message>
        <source>已启用</source>
        <translation>Đã bật</translation>
    </message>
    <message>
        <source>已安装，未启用</source>
        <translation>Đã cài, chưa bật</translation>
    </message>
    <message>
        <source>在终端中运行以下命令启用它：</source>
        <translation>Bật nó bằng cách chạy lệnh sau trong cửa sổ dòng lệnh:</translation>
    </message>
    <message>
        <source>未安装</source>
        <translation>Chưa cài</translation>
    </message>
    <message>
        <source>GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展要在下次登录后才会被看到。然后在终端中运行以下命令启用它：</source>
        <translation>GNOME Shell không tìm thấy phần mở rộng: hãy cài nó cùng với Tavrin. Trên Wayland, GNOME Shell chỉ thấy phần mở rộng mới cài sau khi bạn đăng nhập lại. Sau đó bật nó bằng cách chạy lệnh sau trong cửa sổ dòng lệnh:</translation>
    </message>
    <message>
        <source>不支持此版本的 GNOME Shell</source>
        <translation>Không dành cho GNOME Shell này</translation>
    </message>
    <message>
        <source>这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。</source>
        <translation>Phần mở rộng của bản Tavrin này không nhận ra phiên bản GNOME Shell đang chạy, nên Shell sẽ không chạy nó và bật lên cũng vô ích. Hãy cập nhật Tavrin lên bản hỗ trợ GNOME Shell này rồi đăng nhập lại.</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>Lỗi</translation>
    </message>
    <message>
        <source>GNOME Shell 运行它时出错：</source>
        <translation>GNOME Shell không chạy được nó: </translation>
    </message>
    <message>
        <source>请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。</source>
        <translation>Vui lòng báo cho chúng tôi đoạn văn bản này cùng phiên bản Tavrin. Shell sẽ thử lại ở lần đăng nhập sau.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>Bật</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Tắt</translation>
    </message>
    <message>
        <source>使用当前输入法</source>
        <translation>Dùng bộ gõ hiện tại</translation>
    </message>
    <message>
        <source>上次使用的输入法</source>
        <translation>Bộ gõ dùng lần trước</translation>
    </message>
    <message>
        <source>About Tavrin</source>
        <translation>Giới thiệu Tavrin</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Cài đặt...</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Cài đặt…</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Tùy chỉnh...</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Tùy chỉnh…</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Dịch vụ</translation>
    </message>
    <message>
        <source>Hide Tavrin</source>
        <translation>Ẩn Tavrin</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>Ẩn các ứng dụng khác</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Hiện tất cả</translation>
    </message>
    <message>
        <source>Quit Tavrin</source>
        <translation>Thoát Tavrin</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Tệp</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Sửa</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Hoàn tác</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Làm lại</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cắt</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Sao chép</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Dán</translation>
    </message>
    <message>
        <source>Paste and Match Style</source>
        <translation>Dán và khớp kiểu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Chọn tất cả</translation>
    </message>
    <message>
        <source>Start Dictation...</source>
        <translation>Bắt đầu đọc chính tả...</translation>
    </message>
    <message>
        <source>Start Dictation…</source>
        <translation>Bắt đầu đọc chính tả…</translation>
    </message>
    <message>
        <source>Emoji &amp; Symbols</source>
        <translation>Biểu tượng cảm xúc và ký hiệu</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Xem</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <translation>Toàn màn hình</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Cửa sổ</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Thu nhỏ</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Thu phóng</translation>
    </message>
    <message>
        <source>Bring All to Front</source>
        <translation>Đưa tất cả ra trước</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Trợ giúp</translation>
    </message>
    <message>
        <source>Tavrin Help</source>
        <translation>Trợ giúp Tavrin</translation>
    </message>
    <message>
        <source>设置...</source>
        <translation>Cài đặt...</translation>
    </message>
    <message>
        <source>Tavrin 帮助</source>
        <translation>Trợ giúp Tavrin</translation>
    </message>
    <message>
        <source>输入法: %@</source>
        <translation>Bộ gõ: %@</translation>
    </message>
    <message>
        <source>大小写: %@</source>
        <translation>Caps Lock: %@</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Thoát</translation>
    </message>
    <message>
        <source>© 2026 Tavrin 开发团队</source>
        <translation>© 2026 Các nhà phát triển Tavrin</translation>
    </message>
    <message>
        <source>菜单栏与状态</source>
        <translation>Khay hệ thống và trạng thái</translation>
    </message>
    <message>
        <source>查看输入法</source>
        <translation>Xem bộ gõ</translation>
    </message>
    <message>
        <source>点击菜单栏键盘图标，可查看当前输入法和 Caps Lock 状态。</source>
        <translation>Bấm biểu tượng bàn phím ở khay hệ thống để xem bộ gõ hiện tại và trạng thái Caps Lock.</translation>
    </message>
    <message>
        <source>打开设置</source>
        <translation>Mở cài đặt</translation>
    </message>
    <message>
        <source>从菜单栏选择“设置”，或按 Command-逗号打开设置窗口。</source>
        <translation>Chọn Cài đặt trong trình đơn ở khay hệ thống, hoặc nhấn Ctrl+dấu phẩy, để mở cửa sổ cài đặt.</translation>
    </message>
    <message>
        <source>保持后台运行</source>
        <translation>Chạy nền</translation>
    </message>
    <message>
        <source>关闭设置或帮助窗口不会退出应用；需要退出时请使用菜单栏中的“退出”。</source>
        <translation>Đóng cửa sổ cài đặt hoặc trợ giúp không thoát Tavrin; muốn thoát, hãy chọn Thoát trong trình đơn ở khay hệ thống.</translation>
    </message>
    <message>
        <source>HUD 提示</source>
        <translation>Chỉ báo</translation>
    </message>
    <message>
        <source>手动切换输入法时，屏幕会显示当前实际生效的输入法。</source>
        <translation>Khi bạn tự đổi bộ gõ, chỉ báo hiện bộ gõ thực sự đang dùng.</translation>
    </message>
    <message>
        <source>Caps Lock 状态变化时，HUD 会显示 ON 或 OFF。</source>
        <translation>Khi Caps Lock thay đổi, chỉ báo hiện BẬT hoặc TẮT.</translation>
    </message>
    <message>
        <source>切换 App</source>
        <translation>Chuyển ứng dụng</translation>
    </message>
    <message>
        <source>可在“提示”设置中开启切换 App 时始终显示当前输入法。</source>
        <translation>Trong cài đặt Chỉ báo, bạn có thể cho hiện bộ gõ mỗi lần chuyển ứng dụng.</translation>
    </message>
    <message>
        <source>外观与位置</source>
        <translation>Giao diện và vị trí</translation>
    </message>
    <message>
        <source>可调整 HUD 的位置、大小、字体、颜色、透明度和显示时长。</source>
        <translation>Có thể chỉnh vị trí, kích thước, phông chữ, màu, độ mờ và thời lượng của chỉ báo.</translation>
    </message>
    <message>
        <source>按 App 记忆输入法</source>
        <translation>Bộ gõ theo ứng dụng</translation>
    </message>
    <message>
        <source>自动记忆</source>
        <translation>Tự ghi nhớ</translation>
    </message>
    <message>
        <source>应用会记录每个 App 最后一次实际使用的输入法。</source>
        <translation>Tavrin ghi nhớ bộ gõ mà mỗi ứng dụng thực sự dùng lần gần nhất.</translation>
    </message>
    <message>
        <source>上次使用</source>
        <translation>Lần trước</translation>
    </message>
    <message>
        <source>将激活策略设为“上次使用的输入法”，再次进入 App 时会自动恢复。</source>
        <translation>Đặt chính sách kích hoạt là “Bộ gõ dùng lần trước” thì mỗi lần quay lại ứng dụng, bộ gõ sẽ được khôi phục.</translation>
    </message>
    <message>
        <source>首次使用</source>
        <translation>Lần đầu</translation>
    </message>
    <message>
        <source>没有历史记录时不会强制切换，而是学习当前系统输入法。</source>
        <translation>Khi chưa có lịch sử, Tavrin không ép chuyển mà ghi nhận bộ gõ hiện tại.</translation>
    </message>
    <message>
        <source>实际结果</source>
        <translation>Kết quả thực</translation>
    </message>
    <message>
        <source>恢复后以系统实际生效的输入法为准，并自动更新记录。</source>
        <translation>Sau khi khôi phục, bộ gõ thực sự đang dùng mới là chuẩn, và bản ghi được cập nhật theo.</translation>
    </message>
    <message>
        <source>输入法策略</source>
        <translation>Chính sách bộ gõ</translation>
    </message>
    <message>
        <source>沿用系统当前输入法，不主动执行切换。</source>
        <translation>Giữ bộ gõ đang dùng; Tavrin không tự chuyển.</translation>
    </message>
    <message>
        <source>固定输入法</source>
        <translation>Bộ gõ cố định</translation>
    </message>
    <message>
        <source>可为 App 启动或激活时指定一个固定输入法。</source>
        <translation>Chỉ định cho ứng dụng một bộ gõ cố định khi khởi chạy hoặc kích hoạt.</translation>
    </message>
    <message>
        <source>全局规则</source>
        <translation>Chính sách chung</translation>
    </message>
    <message>
        <source>“通用”设置中的启动和激活策略会应用到所有 App。</source>
        <translation>Chính sách khởi chạy và kích hoạt trong mục Chung áp dụng cho mọi ứng dụng.</translation>
    </message>
    <message>
        <source>自定义规则</source>
        <translation>Quy tắc ứng dụng</translation>
    </message>
    <message>
        <source>为指定 App 配置的规则优先于全局设置。</source>
        <translation>Quy tắc riêng của ứng dụng được ưu tiên hơn chính sách chung.</translation>
    </message>
    <message>
        <source>添加规则</source>
        <translation>Thêm quy tắc</translation>
    </message>
    <message>
        <source>在“自定义”中点击 +，选择一个 App 后设置启动和激活策略。</source>
        <translation>Trong Quy tắc ứng dụng, bấm +, chọn một ứng dụng rồi đặt chính sách khởi chạy và kích hoạt.</translation>
    </message>
    <message>
        <source>分别配置</source>
        <translation>Chính sách riêng</translation>
    </message>
    <message>
        <source>启动策略仅在 App 启动时使用，激活策略在每次切回 App 时使用。</source>
        <translation>Chính sách khởi chạy chỉ dùng khi ứng dụng khởi chạy; chính sách kích hoạt dùng mỗi lần bạn quay lại ứng dụng.</translation>
    </message>
    <message>
        <source>选中 App 后点击删除按钮，即可恢复使用全局策略。</source>
        <translation>Chọn một ứng dụng rồi bấm nút xóa để ứng dụng quay về chính sách chung.</translation>
    </message>
    <message>
        <source>常用设置</source>
        <translation>Cài đặt thường dùng</translation>
    </message>
    <message>
        <source>可让 Tavrin 在登录 macOS 后自动运行。</source>
        <translation>Tự khởi động Tavrin khi bạn đăng nhập vào máy.</translation>
    </message>
    <message>
        <source>程序坞图标</source>
        <translation>Thanh tác vụ</translation>
    </message>
    <message>
        <source>可按需显示或隐藏 Dock 图标，不影响菜单栏功能。</source>
        <translation>Hiện hoặc ẩn cửa sổ Tavrin trên thanh tác vụ và trình chuyển cửa sổ; biểu tượng ở khay hệ thống vẫn hoạt động.</translation>
    </message>
    <message>
        <source>状态检查</source>
        <translation>Kiểm tra trạng thái</translation>
    </message>
    <message>
        <source>在设置的“状态”页面可确认当前输入法和 Caps Lock 状态。</source>
        <translation>Trang Trạng thái trong cài đặt cho biết bộ gõ hiện tại và trạng thái Caps Lock.</translation>
    </message>
    <message>
        <source>菜单栏键盘状态与输入法切换指南</source>
        <translation>Trạng thái bàn phím ở khay hệ thống, và bộ gõ theo từng ứng dụng</translation>
    </message>
    <message>
        <source>labwc 不允许程序切换键盘布局：Tavrin 会显示并记住每个应用的布局，但切换应用时要恢复布局，需要 fcitx5 或 IBus。</source>
        <translation>labwc không cho chương trình nào đổi bố cục bàn phím: Tavrin hiển thị và ghi nhớ bố cục của từng ứng dụng, nhưng để khôi phục khi chuyển ứng dụng thì cần fcitx5 hoặc IBus.</translation>
    </message>
</context>
</TS>
