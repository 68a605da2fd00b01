<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Dravolen Racing VELDO USB Link</source>
        <translation>关于 Dravolen Racing VELDO USB Link</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CConnectionCheckDlg</name>
    <message>
        <source>Connection check</source>
        <translation>连接检查</translation>
    </message>
    <message>
        <source>Connection check report</source>
        <translation>连接检查报告</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>CDravolen_SetupDlg</name>
    <message>
        <source>A firmware update is running. Please wait until it has ended before closing the program.</source>
        <translation>固件正在升级。请等待升级结束后再关闭程序。</translation>
    </message>
    <message>
        <source>The connection check is not available while an update runs.</source>
        <translation>升级进行中，无法进行连接检查。</translation>
    </message>
    <message>
        <source>Select a device: ESC or Program Card</source>
        <translation>选择设备：电调或编程卡</translation>
    </message>
    <message>
        <source>Device connection status</source>
        <translation>设备连接状态</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>用户支持</translation>
    </message>
    <message>
        <source>Shows the user support page</source>
        <translation>显示用户支持页面</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>固件</translation>
    </message>
    <message>
        <source>Shows the firmware update page</source>
        <translation>显示固件升级页面</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>Open Firmware &amp;Folder…</source>
        <translation>打开固件文件夹(&amp;F)……</translation>
    </message>
    <message>
        <source>&amp;Import Settings</source>
        <translation>导入设置(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Export Settings</source>
        <translation>导出设置(&amp;E)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>设备(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Esc</source>
        <translation>电调(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Program Card</source>
        <translation>编程卡(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Fix Mode</source>
        <translation>修复模式(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Connection check…</source>
        <translation>连接检查(&amp;C)……</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>There is no firmware folder of your own: HOME is not set.</source>
        <translation>找不到您的个人固件文件夹（环境变量 HOME 未设置）。</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;: %2</source>
        <translation>无法创建文件夹“%1”：%2</translation>
    </message>
    <message>
        <source>Your firmware folder could not be shown in a file manager. You will find it here:

%1</source>
        <translation>无法在文件管理器中打开您的固件文件夹。它位于：

%1</translation>
    </message>
    <message>
        <source>Do not unplug</source>
        <translation>请勿拔出</translation>
    </message>
    <message>
        <source>Keep the device connected until Finished is shown.</source>
        <translation>在显示“完成”之前，请保持设备连接。</translation>
    </message>
    <message>
        <source>Checking · do not unplug</source>
        <translation>正在检查 · 请勿拔出</translation>
    </message>
    <message>
        <source>Checking the update. Keep the device connected until Finished is shown.</source>
        <translation>正在检查升级。在显示“完成”之前，请保持设备连接。</translation>
    </message>
    <message>
        <source>Simulated USB Link (practice): no real port is used. End the practice in the Device menu.</source>
        <translation>模拟的 USB Link（练习）：不使用任何真实端口。请在“设备”菜单中结束练习。</translation>
    </message>
    <message>
        <source>Practice with a simulated device: the window uses no real port, and the connection check opens none while the practice runs. End the practice in the Device menu to check the USB Link.</source>
        <translation>正在使用模拟设备练习：窗口不使用任何真实端口，练习期间连接检查也不会打开端口。要检查 USB Link，请在“设备”菜单中结束练习。</translation>
    </message>
    <message>
        <source>Practice with a &amp;simulated ESC</source>
        <translation>用模拟电调练习(&amp;S)</translation>
    </message>
    <message>
        <source>Practice with a simulated program &amp;card</source>
        <translation>用模拟编程卡练习(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Let the next practice update fail</source>
        <translation>让下一次练习升级失败(&amp;L)</translation>
    </message>
    <message>
        <source>Save a &amp;Report…</source>
        <translation>保存报告(&amp;R)……</translation>
    </message>
    <message>
        <source>USB Link on %1</source>
        <translation>USB Link 位于 %1</translation>
    </message>
    <message>
        <source>This window uses the USB Link on %1.</source>
        <translation>此窗口使用位于 %1 的 USB Link。</translation>
    </message>
    <message>
        <source>This window uses no port at the moment.</source>
        <translation>此窗口目前未使用任何端口。</translation>
    </message>
    <message>
        <source>This window uses only the port %1 (--port).</source>
        <translation>此窗口只使用端口 %1（--port）。</translation>
    </message>
    <message>
        <source>The practice cannot start or end while an update runs. Please wait until it has ended.</source>
        <translation>升级进行中，无法开始或结束练习。请等待升级结束。</translation>
    </message>
    <message>
        <source>The simulated device could not be started: %1</source>
        <translation>无法启动模拟设备：%1</translation>
    </message>
    <message>
        <source>Simulated ESC (practice): no real device</source>
        <translation>模拟电调（练习）：不是真实设备</translation>
    </message>
    <message>
        <source>Simulated program card (practice): no real device</source>
        <translation>模拟编程卡（练习）：不是真实设备</translation>
    </message>
    <message>
        <source> (simulated)</source>
        <translation>（模拟）</translation>
    </message>
    <message>
        <source>Save a Report</source>
        <translation>保存报告</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>A report cannot be made while an update runs. Please wait until it has ended.</source>
        <translation>升级进行中，无法生成报告。请等待升级结束。</translation>
    </message>
    <message>
        <source>The report could not be saved as &quot;%1&quot;: %2

Please choose another folder.</source>
        <translation>无法将报告保存为“%1”：%2

请选择其他文件夹。</translation>
    </message>
    <message>
        <source>%1 Time left: %2</source>
        <extracomment>%1 is a sentence of the progress display&apos;s description, %2 the time left as minutes:seconds (0:09).</extracomment>
        <translation>%1剩余时间：%2</translation>
    </message>
</context>
<context>
    <name>CFirmwareUpdate</name>
    <message>
        <source>[...] (the file is longer than %1 KiB; the rest is not shown)</source>
        <translation>[……]（文件超过 %1 KiB，其余部分未显示）</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>固件</translation>
    </message>
    <message>
        <source>ESC firmware</source>
        <translation>电调固件</translation>
    </message>
    <message>
        <source>Program card firmware</source>
        <translation>编程卡固件</translation>
    </message>
    <message>
        <source>Firmware information</source>
        <translation>固件信息</translation>
    </message>
    <message>
        <source>ESC</source>
        <translation>电调</translation>
    </message>
    <message>
        <source>Program card</source>
        <translation>编程卡</translation>
    </message>
    <message>
        <source>Now Firmware (%1)</source>
        <translation>当前固件（%1）</translation>
    </message>
    <message>
        <source>Change Firmware (%1)</source>
        <translation>更换固件（%1）</translation>
    </message>
    <message>
        <source>%1 update progress</source>
        <translation>%1升级进度</translation>
    </message>
    <message>
        <source>%1 update result</source>
        <translation>%1升级结果</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Now Firmware</source>
        <translation>当前固件</translation>
    </message>
    <message>
        <source>Change Firmware</source>
        <translation>更换固件</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation>无法读取文件“%1”。</translation>
    </message>
    <message>
        <source>Please select ESC Firmware version!</source>
        <translation>请选择电调固件版本！</translation>
    </message>
    <message>
        <source>Please select Program Card Firmware version!</source>
        <translation>请选择编程卡固件版本！</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>ESC section</comment>
        <translation>写入%1固件</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>program card section</comment>
        <translation>写入%1固件</translation>
    </message>
</context>
<context>
    <name>CUserSupport</name>
    <message>
        <source>Dravolen Racing homepage</source>
        <translation>Dravolen Racing 官网</translation>
    </message>
    <message>
        <source>Dravolen Racing user support</source>
        <translation>Dravolen Racing 用户支持</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>用户支持</translation>
    </message>
    <message>
        <source>Keep your VELDO up to date</source>
        <translation>让您的 VELDO 保持最新</translation>
    </message>
    <message>
        <source>Thank you for racing with VELDO. New firmware brings your speed controller and program card the latest features and fixes.</source>
        <translation>感谢您使用 VELDO 参加比赛。新固件为您的电调和编程卡带来最新的功能和修复。</translation>
    </message>
    <message>
        <source>Connect the ESC or the program card to the USB Link.</source>
        <translation>将电调或编程卡连接到 USB Link。</translation>
    </message>
    <message>
        <source>Choose the device in the Device menu: its lamp lights up.</source>
        <translation>在“设备”菜单中选择设备：其指示灯随即亮起。</translation>
    </message>
    <message>
        <source>Open Firmware, pick a file and click firmware save.</source>
        <translation>打开“固件”页面，选择文件，然后点击写入固件的区域。</translation>
    </message>
    <message>
        <source>Keep the device connected until the display reads Finished.</source>
        <translation>请保持设备连接，直到显示“完成”。</translation>
    </message>
    <message>
        <source>Click a product on the right to open its page, or visit our home page for manuals, set-up guides and news.</source>
        <translation>点击右侧的产品可打开其页面；也可以访问我们的官网，获取说明书、设置指南和新闻。</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>no driver took it as a serial port</source>
        <translation>没有驱动程序将其识别为串口</translation>
    </message>
    <message>
        <source>the driver &quot;%1&quot; has claimed it</source>
        <translation>驱动程序“%1”占用了它</translation>
    </message>
    <message>
        <source>the USB Link (USB %1) is plugged in but has no serial port: %2. A Braille display service (brltty) does this with this adapter&apos;s chip: remove it (sudo apt remove brltty) or stop it, then unplug the USB Link and plug it in again.</source>
        <translation>USB Link（USB %1）已插入，但没有串口：%2。盲文显示服务（brltty）会占用此适配器的芯片：请卸载（sudo apt remove brltty）或停止该服务，然后拔下 USB Link 再重新插入。</translation>
    </message>
    <message>
        <source>The USB Link can be used (%1).</source>
        <translation>USB Link 可以使用（%1）。</translation>
    </message>
    <message>
        <source>The USB Link cannot be used: why is said below.</source>
        <translation>USB Link 无法使用：原因见下文。</translation>
    </message>
    <message>
        <source>A USB Link is plugged in, but it has no serial port: why is said below.</source>
        <translation>USB Link 已插入，但没有串口：原因见下文。</translation>
    </message>
    <message>
        <source>No USB Link was found: the serial ports could not be listed.</source>
        <translation>未找到 USB Link：无法列出串口。</translation>
    </message>
    <message>
        <source>No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again.</source>
        <translation>未插入 USB Link。请插入 USB Link（或拔下后重新插入），然后再次检查。</translation>
    </message>
    <message>
        <source>yes, this program has the link open on it</source>
        <translation>是，本程序正在使用该端口</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no, %1</source>
        <translation>否，%1</translation>
    </message>
    <message>
        <source>USB Links without a serial port: %1</source>
        <translation>没有串口的 USB Link：%1</translation>
    </message>
    <message>
        <source>User: %1 (uid %2)</source>
        <translation>用户：%1（uid %2）</translation>
    </message>
    <message>
        <source>%1 (primary)</source>
        <translation>%1（主组）</translation>
    </message>
    <message>
        <source>Groups: %1</source>
        <translation>用户组：%1</translation>
    </message>
    <message>
        <source>Udev rule %1: %2</source>
        <translation>udev 规则 %1：%2</translation>
    </message>
    <message>
        <source>installed as %1</source>
        <translation>已安装为 %1</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>未安装</translation>
    </message>
    <message>
        <source> (it does not matter for root, who may open every port)</source>
        <translation>（对 root 无影响，root 可以打开任何端口）</translation>
    </message>
    <message>
        <source>running, process %1</source>
        <translation>正在运行，进程 %1</translation>
    </message>
    <message>
        <source>not running</source>
        <translation>未运行</translation>
    </message>
    <message>
        <source>VELDO USB Link connection check</source>
        <translation>VELDO USB Link 连接检查</translation>
    </message>
    <message>
        <source>The serial ports could not be listed: %1</source>
        <translation>无法列出串口：%1</translation>
    </message>
    <message>
        <source>Ports with the USB Link&apos;s ids: %1</source>
        <translation>带有 USB Link 标识的端口：%1</translation>
    </message>
    <message>
        <source>opens: %1</source>
        <translation>能否打开：%1</translation>
    </message>
    <message>
        <source>Other serial ports: %1 (veldo-link ports lists them)</source>
        <translation>其他串口：%1（veldo-link ports 可列出）</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>进程 %1（%2）</translation>
    </message>
    <message>
        <source>cannot open %1: </source>
        <translation>无法打开 %1：</translation>
    </message>
    <message>
        <source>no such device (was the USB Link unplugged?)</source>
        <translation>设备不存在（USB Link 是否已拔出？）</translation>
    </message>
    <message>
        <source>add your user to the port&apos;s group &quot;%1&quot; (sudo usermod -aG %1 $USER, then log out and in again)</source>
        <translation>将您的用户加入该端口的用户组“%1”（sudo usermod -aG %1 $USER，然后注销并重新登录）</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, and only root may open it.</source>
        <translation>权限不足。它不是 USB 设备，只有 root 可以打开。</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, so the udev rule does not apply: %1.</source>
        <translation>权限不足。它不是 USB 设备，udev 规则对其无效：%1。</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README); then unplug the USB Link and plug it in again.</source>
        <translation>权限不足。请安装 udev 规则 %1（它让当前登录的用户可以使用 USB Link，见 README），然后拔下 USB Link 再重新插入。</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README), or %2; then unplug the USB Link and plug it in again.</source>
        <translation>权限不足。请安装 udev 规则 %1（它让当前登录的用户可以使用 USB Link，见 README），或者%2；然后拔下 USB Link 再重新插入。</translation>
    </message>
    <message>
        <source>it is in use by another program. Close that program and try again.</source>
        <translation>它正被其他程序占用。请关闭该程序后重试。</translation>
    </message>
    <message>
        <source>it is in use by %1. Close that program and try again.</source>
        <translation>它正被 %1 占用。请关闭该程序后重试。</translation>
    </message>
    <message>
        <source>it is not a serial port.</source>
        <translation>它不是串口。</translation>
    </message>
    <message>
        <source>no such port (was the USB Link unplugged?)</source>
        <translation>端口不存在（USB Link 是否已拔出？）</translation>
    </message>
    <message>
        <source>access denied.</source>
        <translation>拒绝访问。</translation>
    </message>
    <message>
        <source>Windows error %1.</source>
        <translation>Windows 错误 %1。</translation>
    </message>
    <message>
        <source>%1 echoed a byte other than the one sent, so it is taken for another board with the same USB bridge, not a USB Link; it is left alone for %2 s more.</source>
        <translation>%1 回传的字节与发送的不同，因此被视为使用相同 USB 桥接芯片的其他电路板，而不是 USB Link；在接下来的 %2 秒内不再打开它。</translation>
    </message>
    <message>
        <source>ModemManager (probes serial ports)</source>
        <translation>ModemManager（会探测串口）</translation>
    </message>
    <message>
        <source>Braille display driver brltty (claims this adapter&apos;s chip)</source>
        <translation>盲文显示驱动 brltty（会占用此适配器的芯片）</translation>
    </message>
    <message>
        <source>log in at the computer itself</source>
        <translation>直接在这台计算机上登录</translation>
    </message>
    <message>
        <source>permission denied. The udev rule %1 is installed, but it gives the USB Link only to the user logged in at this computer&apos;s own screen and keyboard (not to a remote or background login): %2. If the rule was installed after the USB Link was plugged in, unplug it and plug it in again.</source>
        <translation>权限不足。udev 规则 %1 已安装，但它只让在这台计算机自己的屏幕和键盘前登录的用户使用 USB Link（远程或后台登录不算）：%2。如果规则是在插入 USB Link 之后才安装的，请拔下它再重新插入。</translation>
    </message>
    <message>
        <source>%1, or %2</source>
        <translation>%1，或者%2</translation>
    </message>
    <message>
        <source>driver: %1</source>
        <translation>驱动程序：%1</translation>
    </message>
</context>
<context>
    <name>FirmwareFolderDrop</name>
    <message>
        <source>&quot;%1&quot; was not added: there is no firmware folder of your own (HOME is not set).</source>
        <translation>未添加“%1”：找不到您的个人固件文件夹（环境变量 HOME 未设置）。</translation>
    </message>
    <message>
        <source>Your firmware folder already holds a different &quot;%1&quot;. Replace it with the dropped file?</source>
        <translation>您的固件文件夹中已有另一个“%1”。要用拖入的文件替换它吗？</translation>
    </message>
    <message>
        <source>%1
&quot;%2&quot; was not added to your firmware folder: %3</source>
        <translation>%1
“%2”未添加到您的固件文件夹：%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be copied to &quot;%2&quot;: %3</source>
        <translation>无法将“%1”复制到“%2”：%3</translation>
    </message>
    <message>
        <source>The dropped file cannot be read.</source>
        <translation>无法读取拖入的文件。</translation>
    </message>
    <message>
        <source>The dropped file is empty.</source>
        <translation>拖入的文件是空的。</translation>
    </message>
    <message>
        <source>The dropped file looks damaged.</source>
        <translation>拖入的文件似乎已损坏。</translation>
    </message>
    <message>
        <source>The dropped file is not a valid firmware file.</source>
        <translation>拖入的文件不是有效的固件文件。</translation>
    </message>
</context>
<context>
    <name>LampNames</name>
    <message>
        <source>ESC Connected</source>
        <translation>电调已连接</translation>
    </message>
    <message>
        <source>Program Card Connected</source>
        <translation>编程卡已连接</translation>
    </message>
    <message>
        <source>USB Connected</source>
        <translation>USB 已连接</translation>
    </message>
    <message>
        <source>%1: on</source>
        <translation>%1：亮</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1：灭</translation>
    </message>
</context>
<context>
    <name>PracticeMessageBoxes</name>
    <message>
        <source>%1 (practice with a simulated device)</source>
        <translation>%1（使用模拟设备练习）</translation>
    </message>
</context>
<context>
    <name>UpdateMessages</name>
    <message>
        <source>%1 looks damaged: %2. Update anyway?</source>
        <translation>%1 似乎已损坏：%2。仍要升级吗？</translation>
    </message>
    <message>
        <source>USB Connection Error!</source>
        <translation>USB 连接错误！</translation>
    </message>
    <message>
        <source>ESC Connection Error!</source>
        <translation>电调连接错误！</translation>
    </message>
    <message>
        <source>Program Card Connection Error!</source>
        <translation>编程卡连接错误！</translation>
    </message>
    <message>
        <source>Read File Error!</source>
        <translation>读取文件错误！</translation>
    </message>
    <message>
        <source>The file is empty!</source>
        <translation>文件为空！</translation>
    </message>
    <message>
        <source>Update Error: Update file format error!</source>
        <translation>升级错误：升级文件格式错误！</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd6, TX Timeover!</source>
        <translation>升级错误：TX=0xd6，设备无应答（超时）！</translation>
    </message>
    <message>
        <source>Update Error: TX=0x39, TX Timeover!</source>
        <translation>升级错误：TX=0x39，设备无应答（超时）！</translation>
    </message>
    <message>
        <source>Update Error: TX=0x31, TX Timeover!</source>
        <translation>升级错误：TX=0x31，设备无应答（超时）！</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd7, TX Timeover!</source>
        <translation>升级错误：TX=0xd7，设备无应答（超时）！</translation>
    </message>
    <message>
        <source>Update Error: Data transfer error!</source>
        <translation>升级错误：数据传输错误！</translation>
    </message>
    <message>
        <source>Update Error: Data transfer no ack!</source>
        <translation>升级错误：数据传输无应答！</translation>
    </message>
    <message>
        <source>Update Error: transfer bytes number error!</source>
        <translation>升级错误：传输字节数错误！</translation>
    </message>
    <message>
        <source>Update stopped: nothing was sent to the device.</source>
        <translation>升级中断：没有向设备发送任何数据。</translation>
    </message>
    <message>
        <source>Update stopped: the device was left in the middle of an update and needs a new update.</source>
        <translation>升级中断：固件未写完，请保持连接并重新升级。</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 适用于 %2 电调；当前连接的电调是 %3。仍要升级吗？</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 适用于 %2 编程卡；当前连接的电调是 %3。仍要升级吗？</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected program card is a %3. Update anyway?</source>
        <translation>%1 适用于 %2 电调；当前连接的编程卡是 %3。仍要升级吗？</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected program card is a %3. Update anyway?</source>
        <translation>%1 适用于 %2 编程卡；当前连接的编程卡是 %3。仍要升级吗？</translation>
    </message>
</context>
</TS>
