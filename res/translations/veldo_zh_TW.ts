<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Dravolen Racing VELDO USB Link</source>
        <translation>關於 Dravolen Racing VELDO USB Link</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>CConnectionCheckDlg</name>
    <message>
        <source>Connection check</source>
        <translation>連線檢查</translation>
    </message>
    <message>
        <source>Connection check report</source>
        <translation>連線檢查報告</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
</context>
<context>
    <name>CDravolen_SetupDlg</name>
    <message>
        <source>A firmware update is running. Please wait until it has ended before closing the program.</source>
        <translation>韌體正在更新。請等更新結束後再關閉程式。</translation>
    </message>
    <message>
        <source>The connection check is not available while an update runs.</source>
        <translation>更新進行中，無法進行連線檢查。</translation>
    </message>
    <message>
        <source>Select a device: ESC or Program Card</source>
        <translation>選擇裝置：電調或程式卡</translation>
    </message>
    <message>
        <source>Device connection status</source>
        <translation>裝置連線狀態</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>使用者支援</translation>
    </message>
    <message>
        <source>Shows the user support page</source>
        <translation>顯示使用者支援頁面</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>韌體</translation>
    </message>
    <message>
        <source>Shows the firmware update page</source>
        <translation>顯示韌體更新頁面</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>Open Firmware &amp;Folder…</source>
        <translation>開啟韌體資料夾(&amp;F)……</translation>
    </message>
    <message>
        <source>&amp;Import Settings</source>
        <translation>匯入設定(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Export Settings</source>
        <translation>匯出設定(&amp;E)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>裝置(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Esc</source>
        <translation>電調(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Program Card</source>
        <translation>程式卡(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Fix Mode</source>
        <translation>修復模式(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Connection check…</source>
        <translation>連線檢查(&amp;C)……</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>關於(&amp;A)</translation>
    </message>
    <message>
        <source>There is no firmware folder of your own: HOME is not set.</source>
        <translation>找不到您的個人韌體資料夾（環境變數 HOME 未設定）。</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;: %2</source>
        <translation>無法建立資料夾「%1」：%2</translation>
    </message>
    <message>
        <source>Your firmware folder could not be shown in a file manager. You will find it here:

%1</source>
        <translation>無法在檔案管理員中開啟您的韌體資料夾。它位於：

%1</translation>
    </message>
    <message>
        <source>Do not unplug</source>
        <translation>請勿拔除</translation>
    </message>
    <message>
        <source>Keep the device connected until Finished is shown.</source>
        <translation>在顯示「完成」之前，請保持裝置連接。</translation>
    </message>
    <message>
        <source>Checking · do not unplug</source>
        <translation>檢查中 · 請勿拔除</translation>
    </message>
    <message>
        <source>Checking the update. Keep the device connected until Finished is shown.</source>
        <translation>正在檢查更新。在顯示「完成」之前，請保持裝置連接。</translation>
    </message>
    <message>
        <source>Simulated USB Link (practice): no real port is used. End the practice in the Device menu.</source>
        <translation>模擬的 USB Link（練習）：不使用任何真實的連接埠。請在「裝置」選單中結束練習。</translation>
    </message>
    <message>
        <source>Practice with a simulated device: the window uses no real port, and the connection check opens none while the practice runs. End the practice in the Device menu to check the USB Link.</source>
        <translation>正在使用模擬裝置練習：視窗不使用任何真實的連接埠，練習期間連線檢查也不會開啟連接埠。要檢查 USB Link，請在「裝置」選單中結束練習。</translation>
    </message>
    <message>
        <source>Practice with a &amp;simulated ESC</source>
        <translation>用模擬電調練習(&amp;S)</translation>
    </message>
    <message>
        <source>Practice with a simulated program &amp;card</source>
        <translation>用模擬程式卡練習(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Let the next practice update fail</source>
        <translation>讓下一次練習更新失敗(&amp;L)</translation>
    </message>
    <message>
        <source>Save a &amp;Report…</source>
        <translation>儲存報告(&amp;R)……</translation>
    </message>
    <message>
        <source>USB Link on %1</source>
        <translation>USB Link 位於 %1</translation>
    </message>
    <message>
        <source>This window uses the USB Link on %1.</source>
        <translation>此視窗使用位於 %1 的 USB Link。</translation>
    </message>
    <message>
        <source>This window uses no port at the moment.</source>
        <translation>此視窗目前未使用任何連接埠。</translation>
    </message>
    <message>
        <source>This window uses only the port %1 (--port).</source>
        <translation>此視窗只使用連接埠 %1（--port）。</translation>
    </message>
    <message>
        <source>The practice cannot start or end while an update runs. Please wait until it has ended.</source>
        <translation>更新進行中，無法開始或結束練習。請等待更新結束。</translation>
    </message>
    <message>
        <source>The simulated device could not be started: %1</source>
        <translation>無法啟動模擬裝置：%1</translation>
    </message>
    <message>
        <source>Simulated ESC (practice): no real device</source>
        <translation>模擬電調（練習）：不是真實裝置</translation>
    </message>
    <message>
        <source>Simulated program card (practice): no real device</source>
        <translation>模擬程式卡（練習）：不是真實裝置</translation>
    </message>
    <message>
        <source> (simulated)</source>
        <translation>（模擬）</translation>
    </message>
    <message>
        <source>Save a Report</source>
        <translation>儲存報告</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>文字檔 (*.txt)</translation>
    </message>
    <message>
        <source>A report cannot be made while an update runs. Please wait until it has ended.</source>
        <translation>更新進行中，無法產生報告。請等待更新結束。</translation>
    </message>
    <message>
        <source>The report could not be saved as &quot;%1&quot;: %2

Please choose another folder.</source>
        <translation>無法將報告儲存為「%1」：%2

請選擇其他資料夾。</translation>
    </message>
    <message>
        <source>%1 Time left: %2</source>
        <extracomment>%1 is a sentence of the progress display&apos;s description, %2 the time left as minutes:seconds (0:09).</extracomment>
        <translation>%1剩餘時間：%2</translation>
    </message>
</context>
<context>
    <name>CFirmwareUpdate</name>
    <message>
        <source>[...] (the file is longer than %1 KiB; the rest is not shown)</source>
        <translation>[……]（檔案超過 %1 KiB，其餘部分未顯示）</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>韌體</translation>
    </message>
    <message>
        <source>ESC firmware</source>
        <translation>電調韌體</translation>
    </message>
    <message>
        <source>Program card firmware</source>
        <translation>程式卡韌體</translation>
    </message>
    <message>
        <source>Firmware information</source>
        <translation>韌體資訊</translation>
    </message>
    <message>
        <source>ESC</source>
        <translation>電調</translation>
    </message>
    <message>
        <source>Program card</source>
        <translation>程式卡</translation>
    </message>
    <message>
        <source>Now Firmware (%1)</source>
        <translation>目前韌體（%1）</translation>
    </message>
    <message>
        <source>Change Firmware (%1)</source>
        <translation>新韌體（%1）</translation>
    </message>
    <message>
        <source>%1 update progress</source>
        <translation>%1更新進度</translation>
    </message>
    <message>
        <source>%1 update result</source>
        <translation>%1更新結果</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就緒</translation>
    </message>
    <message>
        <source>Now Firmware</source>
        <translation>目前韌體</translation>
    </message>
    <message>
        <source>Change Firmware</source>
        <translation>新韌體</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation>無法讀取檔案「%1」。</translation>
    </message>
    <message>
        <source>Please select ESC Firmware version!</source>
        <translation>請選擇電調韌體版本！</translation>
    </message>
    <message>
        <source>Please select Program Card Firmware version!</source>
        <translation>請選擇程式卡韌體版本！</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>ESC section</comment>
        <translation>寫入%1韌體</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>program card section</comment>
        <translation>寫入%1韌體</translation>
    </message>
</context>
<context>
    <name>CUserSupport</name>
    <message>
        <source>Dravolen Racing homepage</source>
        <translation>Dravolen Racing 官方網站</translation>
    </message>
    <message>
        <source>Dravolen Racing user support</source>
        <translation>Dravolen Racing 使用者支援</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>使用者支援</translation>
    </message>
    <message>
        <source>Keep your VELDO up to date</source>
        <translation>讓您的 VELDO 保持最新</translation>
    </message>
    <message>
        <source>Thank you for racing with VELDO. New firmware brings your speed controller and program card the latest features and fixes.</source>
        <translation>感謝您使用 VELDO 參加比賽。新韌體為您的電調和程式卡帶來最新的功能與修正。</translation>
    </message>
    <message>
        <source>Connect the ESC or the program card to the USB Link.</source>
        <translation>將電調或程式卡連接到 USB Link。</translation>
    </message>
    <message>
        <source>Choose the device in the Device menu: its lamp lights up.</source>
        <translation>在「裝置」選單中選擇裝置：它的指示燈隨即亮起。</translation>
    </message>
    <message>
        <source>Open Firmware, pick a file and click firmware save.</source>
        <translation>開啟「韌體」頁面，選擇檔案，然後點選寫入韌體的區域。</translation>
    </message>
    <message>
        <source>Keep the device connected until the display reads Finished.</source>
        <translation>請保持裝置連接，直到顯示「完成」。</translation>
    </message>
    <message>
        <source>Click a product on the right to open its page, or visit our home page for manuals, set-up guides and news.</source>
        <translation>點選右側的產品可開啟其頁面；也可以造訪我們的官方網站，取得說明書、設定指南和最新消息。</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>no driver took it as a serial port</source>
        <translation>沒有驅動程式將其識別為序列埠</translation>
    </message>
    <message>
        <source>the driver &quot;%1&quot; has claimed it</source>
        <translation>驅動程式「%1」佔用了它</translation>
    </message>
    <message>
        <source>the USB Link (USB %1) is plugged in but has no serial port: %2. A Braille display service (brltty) does this with this adapter&apos;s chip: remove it (sudo apt remove brltty) or stop it, then unplug the USB Link and plug it in again.</source>
        <translation>USB Link（USB %1）已插入，但沒有序列埠：%2。點字顯示器服務（brltty）會佔用此轉接器的晶片：請移除（sudo apt remove brltty）或停止該服務，然後拔除 USB Link 再重新插入。</translation>
    </message>
    <message>
        <source>The USB Link can be used (%1).</source>
        <translation>USB Link 可以使用（%1）。</translation>
    </message>
    <message>
        <source>The USB Link cannot be used: why is said below.</source>
        <translation>USB Link 無法使用：原因見下方。</translation>
    </message>
    <message>
        <source>A USB Link is plugged in, but it has no serial port: why is said below.</source>
        <translation>USB Link 已插入，但沒有序列埠：原因見下方。</translation>
    </message>
    <message>
        <source>No USB Link was found: the serial ports could not be listed.</source>
        <translation>找不到 USB Link：無法列出序列埠。</translation>
    </message>
    <message>
        <source>No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again.</source>
        <translation>未插入 USB Link。請插入 USB Link（或拔除後重新插入），然後再檢查一次。</translation>
    </message>
    <message>
        <source>yes, this program has the link open on it</source>
        <translation>是，本程式正以 USB Link 使用該連接埠</translation>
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
        <translation>沒有序列埠的 USB Link：%1</translation>
    </message>
    <message>
        <source>User: %1 (uid %2)</source>
        <translation>使用者：%1（uid %2）</translation>
    </message>
    <message>
        <source>%1 (primary)</source>
        <translation>%1（主要群組）</translation>
    </message>
    <message>
        <source>Groups: %1</source>
        <translation>群組：%1</translation>
    </message>
    <message>
        <source>Udev rule %1: %2</source>
        <translation>udev 規則 %1：%2</translation>
    </message>
    <message>
        <source>installed as %1</source>
        <translation>已安裝為 %1</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>未安裝</translation>
    </message>
    <message>
        <source> (it does not matter for root, who may open every port)</source>
        <translation>（對 root 沒有影響，root 可以開啟任何連接埠）</translation>
    </message>
    <message>
        <source>running, process %1</source>
        <translation>執行中，程序 %1</translation>
    </message>
    <message>
        <source>not running</source>
        <translation>未執行</translation>
    </message>
    <message>
        <source>VELDO USB Link connection check</source>
        <translation>VELDO USB Link 連線檢查</translation>
    </message>
    <message>
        <source>The serial ports could not be listed: %1</source>
        <translation>無法列出序列埠：%1</translation>
    </message>
    <message>
        <source>Ports with the USB Link&apos;s ids: %1</source>
        <translation>具有 USB Link 識別碼的連接埠：%1</translation>
    </message>
    <message>
        <source>opens: %1</source>
        <translation>能否開啟：%1</translation>
    </message>
    <message>
        <source>Other serial ports: %1 (veldo-link ports lists them)</source>
        <translation>其他序列埠：%1（可用 veldo-link ports 列出）</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>程序 %1（%2）</translation>
    </message>
    <message>
        <source>cannot open %1: </source>
        <translation>無法開啟 %1：</translation>
    </message>
    <message>
        <source>no such device (was the USB Link unplugged?)</source>
        <translation>裝置不存在（USB Link 是否已拔除？）</translation>
    </message>
    <message>
        <source>add your user to the port&apos;s group &quot;%1&quot; (sudo usermod -aG %1 $USER, then log out and in again)</source>
        <translation>請將您的使用者加入該連接埠的群組「%1」（sudo usermod -aG %1 $USER，然後登出再重新登入）</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, and only root may open it.</source>
        <translation>權限不足。它不是 USB 裝置，只有 root 可以開啟。</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, so the udev rule does not apply: %1.</source>
        <translation>權限不足。它不是 USB 裝置，udev 規則對它無效：%1。</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README); then unplug the USB Link and plug it in again.</source>
        <translation>權限不足。請安裝 udev 規則 %1（它讓目前登入的使用者可以使用 USB Link，見 README），然後拔除 USB Link 再重新插入。</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README), or %2; then unplug the USB Link and plug it in again.</source>
        <translation>權限不足。請安裝 udev 規則 %1（它讓目前登入的使用者可以使用 USB Link，見 README），或者%2；然後拔除 USB Link 再重新插入。</translation>
    </message>
    <message>
        <source>it is in use by another program. Close that program and try again.</source>
        <translation>它正被其他程式使用。請關閉該程式後再試一次。</translation>
    </message>
    <message>
        <source>it is in use by %1. Close that program and try again.</source>
        <translation>它正被 %1 使用。請關閉該程式後再試一次。</translation>
    </message>
    <message>
        <source>it is not a serial port.</source>
        <translation>它不是序列埠。</translation>
    </message>
    <message>
        <source>no such port (was the USB Link unplugged?)</source>
        <translation>連接埠不存在（USB Link 是否已拔除？）</translation>
    </message>
    <message>
        <source>access denied.</source>
        <translation>拒絕存取。</translation>
    </message>
    <message>
        <source>Windows error %1.</source>
        <translation>Windows 錯誤 %1。</translation>
    </message>
    <message>
        <source>%1 echoed a byte other than the one sent, so it is taken for another board with the same USB bridge, not a USB Link; it is left alone for %2 s more.</source>
        <translation>%1 回傳的位元組與送出的不同，因此被視為使用相同 USB 橋接晶片的其他電路板，而不是 USB Link；接下來 %2 秒內不會再開啟它。</translation>
    </message>
    <message>
        <source>ModemManager (probes serial ports)</source>
        <translation>ModemManager（會探測序列埠）</translation>
    </message>
    <message>
        <source>Braille display driver brltty (claims this adapter&apos;s chip)</source>
        <translation>點字顯示器驅動程式 brltty（會佔用此轉接器的晶片）</translation>
    </message>
    <message>
        <source>log in at the computer itself</source>
        <translation>直接在這台電腦上登入</translation>
    </message>
    <message>
        <source>permission denied. The udev rule %1 is installed, but it gives the USB Link only to the user logged in at this computer&apos;s own screen and keyboard (not to a remote or background login): %2. If the rule was installed after the USB Link was plugged in, unplug it and plug it in again.</source>
        <translation>權限不足。udev 規則 %1 已安裝，但它只讓在這台電腦本身的螢幕和鍵盤前登入的使用者使用 USB Link（遠端或背景登入不算）：%2。如果規則是在插入 USB Link 之後才安裝的，請拔除它再重新插入。</translation>
    </message>
    <message>
        <source>%1, or %2</source>
        <translation>%1，或者%2</translation>
    </message>
    <message>
        <source>driver: %1</source>
        <translation>驅動程式：%1</translation>
    </message>
</context>
<context>
    <name>FirmwareFolderDrop</name>
    <message>
        <source>&quot;%1&quot; was not added: there is no firmware folder of your own (HOME is not set).</source>
        <translation>未加入「%1」：找不到您的個人韌體資料夾（環境變數 HOME 未設定）。</translation>
    </message>
    <message>
        <source>Your firmware folder already holds a different &quot;%1&quot;. Replace it with the dropped file?</source>
        <translation>您的韌體資料夾中已有另一個「%1」。要用拖入的檔案取代它嗎？</translation>
    </message>
    <message>
        <source>%1
&quot;%2&quot; was not added to your firmware folder: %3</source>
        <translation>%1
「%2」未加入您的韌體資料夾：%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be copied to &quot;%2&quot;: %3</source>
        <translation>無法將「%1」複製到「%2」：%3</translation>
    </message>
    <message>
        <source>The dropped file cannot be read.</source>
        <translation>無法讀取拖入的檔案。</translation>
    </message>
    <message>
        <source>The dropped file is empty.</source>
        <translation>拖入的檔案是空的。</translation>
    </message>
    <message>
        <source>The dropped file looks damaged.</source>
        <translation>拖入的檔案似乎已損壞。</translation>
    </message>
    <message>
        <source>The dropped file is not a valid firmware file.</source>
        <translation>拖入的檔案不是有效的韌體檔案。</translation>
    </message>
</context>
<context>
    <name>LampNames</name>
    <message>
        <source>ESC Connected</source>
        <translation>電調已連線</translation>
    </message>
    <message>
        <source>Program Card Connected</source>
        <translation>程式卡已連線</translation>
    </message>
    <message>
        <source>USB Connected</source>
        <translation>USB 已連線</translation>
    </message>
    <message>
        <source>%1: on</source>
        <translation>%1：亮</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1：滅</translation>
    </message>
</context>
<context>
    <name>PracticeMessageBoxes</name>
    <message>
        <source>%1 (practice with a simulated device)</source>
        <translation>%1（使用模擬裝置練習）</translation>
    </message>
</context>
<context>
    <name>UpdateMessages</name>
    <message>
        <source>%1 looks damaged: %2. Update anyway?</source>
        <translation>%1 似乎已損壞：%2。仍要更新嗎？</translation>
    </message>
    <message>
        <source>USB Connection Error!</source>
        <translation>USB 連線錯誤！</translation>
    </message>
    <message>
        <source>ESC Connection Error!</source>
        <translation>電調連線錯誤！</translation>
    </message>
    <message>
        <source>Program Card Connection Error!</source>
        <translation>程式卡連線錯誤！</translation>
    </message>
    <message>
        <source>Read File Error!</source>
        <translation>讀取檔案錯誤！</translation>
    </message>
    <message>
        <source>The file is empty!</source>
        <translation>檔案是空的！</translation>
    </message>
    <message>
        <source>Update Error: Update file format error!</source>
        <translation>更新錯誤：更新檔案格式錯誤！</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd6, TX Timeover!</source>
        <translation>更新錯誤：TX=0xd6，裝置沒有回應（逾時）！</translation>
    </message>
    <message>
        <source>Update Error: TX=0x39, TX Timeover!</source>
        <translation>更新錯誤：TX=0x39，裝置沒有回應（逾時）！</translation>
    </message>
    <message>
        <source>Update Error: TX=0x31, TX Timeover!</source>
        <translation>更新錯誤：TX=0x31，裝置沒有回應（逾時）！</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd7, TX Timeover!</source>
        <translation>更新錯誤：TX=0xd7，裝置沒有回應（逾時）！</translation>
    </message>
    <message>
        <source>Update Error: Data transfer error!</source>
        <translation>更新錯誤：資料傳輸錯誤！</translation>
    </message>
    <message>
        <source>Update Error: Data transfer no ack!</source>
        <translation>更新錯誤：資料傳輸沒有回應！</translation>
    </message>
    <message>
        <source>Update Error: transfer bytes number error!</source>
        <translation>更新錯誤：傳輸位元組數錯誤！</translation>
    </message>
    <message>
        <source>Update stopped: nothing was sent to the device.</source>
        <translation>更新中斷：沒有向裝置傳送任何資料。</translation>
    </message>
    <message>
        <source>Update stopped: the device was left in the middle of an update and needs a new update.</source>
        <translation>更新中斷：韌體未寫完，請保持連接並重新更新。</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 適用於 %2 電調；目前連接的電調是 %3。仍要更新嗎？</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 適用於 %2 程式卡；目前連接的電調是 %3。仍要更新嗎？</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected program card is a %3. Update anyway?</source>
        <translation>%1 適用於 %2 電調；目前連接的程式卡是 %3。仍要更新嗎？</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected program card is a %3. Update anyway?</source>
        <translation>%1 適用於 %2 程式卡；目前連接的程式卡是 %3。仍要更新嗎？</translation>
    </message>
</context>
</TS>
