<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Dravolen Racing VELDO USB Link</source>
        <translation>Dravolen Racing VELDO USB Link について</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CConnectionCheckDlg</name>
    <message>
        <source>Connection check</source>
        <translation>接続チェック</translation>
    </message>
    <message>
        <source>Connection check report</source>
        <translation>接続チェックのレポート</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
</context>
<context>
    <name>CDravolen_SetupDlg</name>
    <message>
        <source>A firmware update is running. Please wait until it has ended before closing the program.</source>
        <translation>ファームウェアのアップデート中です。アップデートが終わってからプログラムを閉じてください。</translation>
    </message>
    <message>
        <source>The connection check is not available while an update runs.</source>
        <translation>アップデート中は接続チェックを使えません。</translation>
    </message>
    <message>
        <source>Select a device: ESC or Program Card</source>
        <translation>デバイスの選択：ESC またはプログラムカード</translation>
    </message>
    <message>
        <source>Device connection status</source>
        <translation>デバイスの接続状態</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>サポート</translation>
    </message>
    <message>
        <source>Shows the user support page</source>
        <translation>サポートページを表示します</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>ファームウェア</translation>
    </message>
    <message>
        <source>Shows the firmware update page</source>
        <translation>ファームウェアのアップデートページを表示します</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>Open Firmware &amp;Folder…</source>
        <translation>ファームウェア フォルダーを開く(&amp;F)……</translation>
    </message>
    <message>
        <source>&amp;Import Settings</source>
        <translation>設定のインポート(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Export Settings</source>
        <translation>設定のエクスポート(&amp;E)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>デバイス(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Esc</source>
        <translation>ESC(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Program Card</source>
        <translation>プログラムカード(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Fix Mode</source>
        <translation>修復モード(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Connection check…</source>
        <translation>接続チェック(&amp;C)……</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
    <message>
        <source>There is no firmware folder of your own: HOME is not set.</source>
        <translation>ご自身のファームウェア フォルダーが見つかりません（環境変数 HOME が設定されていません）。</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;: %2</source>
        <translation>フォルダー「%1」を作成できません：%2</translation>
    </message>
    <message>
        <source>Your firmware folder could not be shown in a file manager. You will find it here:

%1</source>
        <translation>ファームウェア フォルダーをファイル マネージャーで表示できませんでした。フォルダーの場所：

%1</translation>
    </message>
    <message>
        <source>Do not unplug</source>
        <translation>抜かないでください</translation>
    </message>
    <message>
        <source>Keep the device connected until Finished is shown.</source>
        <translation>「完了」と表示されるまで、デバイスを接続したままにしてください。</translation>
    </message>
    <message>
        <source>Checking · do not unplug</source>
        <translation>確認中 · 抜かないでください</translation>
    </message>
    <message>
        <source>Checking the update. Keep the device connected until Finished is shown.</source>
        <translation>アップデートを確認しています。「完了」と表示されるまで、デバイスを接続したままにしてください。</translation>
    </message>
    <message>
        <source>Simulated USB Link (practice): no real port is used. End the practice in the Device menu.</source>
        <translation>シミュレーションの USB Link（練習）：実際のポートは使用しません。「デバイス」メニューで練習を終了してください。</translation>
    </message>
    <message>
        <source>Practice with a simulated device: the window uses no real port, and the connection check opens none while the practice runs. End the practice in the Device menu to check the USB Link.</source>
        <translation>シミュレーションのデバイスで練習中です。ウィンドウは実際のポートを使用せず、練習中は接続チェックもポートを開きません。USB Link をチェックするには、「デバイス」メニューで練習を終了してください。</translation>
    </message>
    <message>
        <source>Practice with a &amp;simulated ESC</source>
        <translation>シミュレーションの ESC で練習(&amp;S)</translation>
    </message>
    <message>
        <source>Practice with a simulated program &amp;card</source>
        <translation>シミュレーションのプログラムカードで練習(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Let the next practice update fail</source>
        <translation>次の練習アップデートを失敗させる(&amp;L)</translation>
    </message>
    <message>
        <source>Save a &amp;Report…</source>
        <translation>レポートを保存(&amp;R)……</translation>
    </message>
    <message>
        <source>USB Link on %1</source>
        <translation>%1 の USB Link</translation>
    </message>
    <message>
        <source>This window uses the USB Link on %1.</source>
        <translation>このウィンドウは %1 の USB Link を使用しています。</translation>
    </message>
    <message>
        <source>This window uses no port at the moment.</source>
        <translation>このウィンドウは現在ポートを使用していません。</translation>
    </message>
    <message>
        <source>This window uses only the port %1 (--port).</source>
        <translation>このウィンドウはポート %1 だけを使用します（--port）。</translation>
    </message>
    <message>
        <source>The practice cannot start or end while an update runs. Please wait until it has ended.</source>
        <translation>アップデート中は練習を開始も終了もできません。アップデートが終わるまでお待ちください。</translation>
    </message>
    <message>
        <source>The simulated device could not be started: %1</source>
        <translation>シミュレーションのデバイスを起動できませんでした：%1</translation>
    </message>
    <message>
        <source>Simulated ESC (practice): no real device</source>
        <translation>シミュレーションの ESC（練習）：実際のデバイスではありません</translation>
    </message>
    <message>
        <source>Simulated program card (practice): no real device</source>
        <translation>シミュレーションのプログラムカード（練習）：実際のデバイスではありません</translation>
    </message>
    <message>
        <source> (simulated)</source>
        <translation>（シミュレーション）</translation>
    </message>
    <message>
        <source>Save a Report</source>
        <translation>レポートを保存</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>テキスト ファイル (*.txt)</translation>
    </message>
    <message>
        <source>A report cannot be made while an update runs. Please wait until it has ended.</source>
        <translation>アップデート中はレポートを作成できません。アップデートが終わるまでお待ちください。</translation>
    </message>
    <message>
        <source>The report could not be saved as &quot;%1&quot;: %2

Please choose another folder.</source>
        <translation>レポートを「%1」として保存できませんでした：%2

別のフォルダーを選択してください。</translation>
    </message>
    <message>
        <source>%1 Time left: %2</source>
        <extracomment>%1 is a sentence of the progress display&apos;s description, %2 the time left as minutes:seconds (0:09).</extracomment>
        <translation>%1残り時間：%2</translation>
    </message>
</context>
<context>
    <name>CFirmwareUpdate</name>
    <message>
        <source>[...] (the file is longer than %1 KiB; the rest is not shown)</source>
        <translation>[……]（ファイルが %1 KiB を超えているため、残りは表示されません）</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>ファームウェア</translation>
    </message>
    <message>
        <source>ESC firmware</source>
        <translation>ESC のファームウェア</translation>
    </message>
    <message>
        <source>Program card firmware</source>
        <translation>プログラムカードのファームウェア</translation>
    </message>
    <message>
        <source>Firmware information</source>
        <translation>ファームウェア情報</translation>
    </message>
    <message>
        <source>ESC</source>
        <translation>ESC</translation>
    </message>
    <message>
        <source>Program card</source>
        <translation>プログラムカード</translation>
    </message>
    <message>
        <source>Now Firmware (%1)</source>
        <translation>現在のファームウェア（%1）</translation>
    </message>
    <message>
        <source>Change Firmware (%1)</source>
        <translation>新しいファームウェア（%1）</translation>
    </message>
    <message>
        <source>%1 update progress</source>
        <translation>%1のアップデートの進行状況</translation>
    </message>
    <message>
        <source>%1 update result</source>
        <translation>%1のアップデートの結果</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Now Firmware</source>
        <translation>現在のファーム</translation>
    </message>
    <message>
        <source>Change Firmware</source>
        <translation>新しいファーム</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation>ファイル「%1」を読み込めません。</translation>
    </message>
    <message>
        <source>Please select ESC Firmware version!</source>
        <translation>ESC のファームウェアのバージョンを選択してください！</translation>
    </message>
    <message>
        <source>Please select Program Card Firmware version!</source>
        <translation>プログラムカードのファームウェアのバージョンを選択してください！</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>ESC section</comment>
        <translation>%1にファームウェアを書き込む</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>program card section</comment>
        <translation>%1にファームウェアを書き込む</translation>
    </message>
</context>
<context>
    <name>CUserSupport</name>
    <message>
        <source>Dravolen Racing homepage</source>
        <translation>Dravolen Racing ホームページ</translation>
    </message>
    <message>
        <source>Dravolen Racing user support</source>
        <translation>Dravolen Racing ユーザーサポート</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>サポート</translation>
    </message>
    <message>
        <source>Keep your VELDO up to date</source>
        <translation>VELDO をいつも最新の状態に</translation>
    </message>
    <message>
        <source>Thank you for racing with VELDO. New firmware brings your speed controller and program card the latest features and fixes.</source>
        <translation>VELDO でレースを楽しんでいただきありがとうございます。新しいファームウェアで、ESC とプログラムカードに最新の機能と修正が加わります。</translation>
    </message>
    <message>
        <source>Connect the ESC or the program card to the USB Link.</source>
        <translation>ESC またはプログラムカードを USB Link に接続します。</translation>
    </message>
    <message>
        <source>Choose the device in the Device menu: its lamp lights up.</source>
        <translation>「デバイス」メニューでデバイスを選ぶと、そのランプが点灯します。</translation>
    </message>
    <message>
        <source>Open Firmware, pick a file and click firmware save.</source>
        <translation>「ファームウェア」ページを開き、ファイルを選んで書き込みのエリアをクリックします。</translation>
    </message>
    <message>
        <source>Keep the device connected until the display reads Finished.</source>
        <translation>表示が「完了」になるまで、デバイスを接続したままにしてください。</translation>
    </message>
    <message>
        <source>Click a product on the right to open its page, or visit our home page for manuals, set-up guides and news.</source>
        <translation>右側の製品をクリックするとその製品のページが開きます。取扱説明書やセットアップガイド、ニュースはホームページでご覧いただけます。</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>no driver took it as a serial port</source>
        <translation>どのドライバーもシリアルポートとして認識していません</translation>
    </message>
    <message>
        <source>the driver &quot;%1&quot; has claimed it</source>
        <translation>ドライバー「%1」が使用しています</translation>
    </message>
    <message>
        <source>the USB Link (USB %1) is plugged in but has no serial port: %2. A Braille display service (brltty) does this with this adapter&apos;s chip: remove it (sudo apt remove brltty) or stop it, then unplug the USB Link and plug it in again.</source>
        <translation>USB Link（USB %1）は接続されていますが、シリアルポートがありません：%2。点字ディスプレイのサービス（brltty）がこのアダプターのチップを使用しているためです。brltty を削除する（sudo apt remove brltty）か停止してから、USB Link を抜いて差し直してください。</translation>
    </message>
    <message>
        <source>The USB Link can be used (%1).</source>
        <translation>USB Link を使用できます（%1）。</translation>
    </message>
    <message>
        <source>The USB Link cannot be used: why is said below.</source>
        <translation>USB Link を使用できません。理由は下記のとおりです。</translation>
    </message>
    <message>
        <source>A USB Link is plugged in, but it has no serial port: why is said below.</source>
        <translation>USB Link は接続されていますが、シリアルポートがありません。理由は下記のとおりです。</translation>
    </message>
    <message>
        <source>No USB Link was found: the serial ports could not be listed.</source>
        <translation>USB Link が見つかりません。シリアルポートを一覧にできませんでした。</translation>
    </message>
    <message>
        <source>No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again.</source>
        <translation>USB Link が接続されていません。接続して（または抜いて差し直して）から、もう一度チェックしてください。</translation>
    </message>
    <message>
        <source>yes, this program has the link open on it</source>
        <translation>はい、このプログラムが USB Link として開いています</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>no, %1</source>
        <translation>いいえ、%1</translation>
    </message>
    <message>
        <source>USB Links without a serial port: %1</source>
        <translation>シリアルポートのない USB Link：%1</translation>
    </message>
    <message>
        <source>User: %1 (uid %2)</source>
        <translation>ユーザー：%1（uid %2）</translation>
    </message>
    <message>
        <source>%1 (primary)</source>
        <translation>%1（プライマリ）</translation>
    </message>
    <message>
        <source>Groups: %1</source>
        <translation>グループ：%1</translation>
    </message>
    <message>
        <source>Udev rule %1: %2</source>
        <translation>udev ルール %1：%2</translation>
    </message>
    <message>
        <source>installed as %1</source>
        <translation>%1 としてインストール済み</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>インストールされていません</translation>
    </message>
    <message>
        <source> (it does not matter for root, who may open every port)</source>
        <translation>（root はすべてのポートを開けるため、root には関係ありません）</translation>
    </message>
    <message>
        <source>running, process %1</source>
        <translation>実行中、プロセス %1</translation>
    </message>
    <message>
        <source>not running</source>
        <translation>実行されていません</translation>
    </message>
    <message>
        <source>VELDO USB Link connection check</source>
        <translation>VELDO USB Link 接続チェック</translation>
    </message>
    <message>
        <source>The serial ports could not be listed: %1</source>
        <translation>シリアルポートを一覧にできませんでした：%1</translation>
    </message>
    <message>
        <source>Ports with the USB Link&apos;s ids: %1</source>
        <translation>USB Link の ID を持つポート：%1</translation>
    </message>
    <message>
        <source>opens: %1</source>
        <translation>開けるか：%1</translation>
    </message>
    <message>
        <source>Other serial ports: %1 (veldo-link ports lists them)</source>
        <translation>その他のシリアルポート：%1（veldo-link ports で一覧表示）</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>プロセス %1（%2）</translation>
    </message>
    <message>
        <source>cannot open %1: </source>
        <translation>%1 を開けません：</translation>
    </message>
    <message>
        <source>no such device (was the USB Link unplugged?)</source>
        <translation>デバイスがありません（USB Link が抜かれましたか？）</translation>
    </message>
    <message>
        <source>add your user to the port&apos;s group &quot;%1&quot; (sudo usermod -aG %1 $USER, then log out and in again)</source>
        <translation>ユーザーをポートのグループ「%1」に追加してください（sudo usermod -aG %1 $USER を実行し、ログアウトしてログインし直します）</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, and only root may open it.</source>
        <translation>アクセスが拒否されました。USB デバイスではないため、root だけが開けます。</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, so the udev rule does not apply: %1.</source>
        <translation>アクセスが拒否されました。USB デバイスではないため、udev ルールは適用されません：%1。</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README); then unplug the USB Link and plug it in again.</source>
        <translation>アクセスが拒否されました。udev ルール %1 をインストールしてから（ログイン中のユーザーが USB Link を使えるようになります。README を参照）、USB Link を抜いて差し直してください。</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README), or %2; then unplug the USB Link and plug it in again.</source>
        <translation>アクセスが拒否されました。udev ルール %1 をインストールするか（ログイン中のユーザーが USB Link を使えるようになります。README を参照）、%2。そのあと USB Link を抜いて差し直してください。</translation>
    </message>
    <message>
        <source>it is in use by another program. Close that program and try again.</source>
        <translation>別のプログラムが使用中です。そのプログラムを閉じてから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>it is in use by %1. Close that program and try again.</source>
        <translation>%1 が使用中です。そのプログラムを閉じてから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>it is not a serial port.</source>
        <translation>シリアルポートではありません。</translation>
    </message>
    <message>
        <source>no such port (was the USB Link unplugged?)</source>
        <translation>ポートがありません（USB Link が抜かれましたか？）</translation>
    </message>
    <message>
        <source>access denied.</source>
        <translation>アクセスが拒否されました。</translation>
    </message>
    <message>
        <source>Windows error %1.</source>
        <translation>Windows エラー %1。</translation>
    </message>
    <message>
        <source>%1 echoed a byte other than the one sent, so it is taken for another board with the same USB bridge, not a USB Link; it is left alone for %2 s more.</source>
        <translation>%1 は送信したものと異なるバイトを返したため、USB Link ではなく、同じ USB ブリッジを使う別のボードと判断しました。あと %2 秒間は開きません。</translation>
    </message>
    <message>
        <source>ModemManager (probes serial ports)</source>
        <translation>ModemManager（シリアルポートを探査します）</translation>
    </message>
    <message>
        <source>Braille display driver brltty (claims this adapter&apos;s chip)</source>
        <translation>点字ディスプレイ ドライバー brltty（このアダプターのチップを使用します）</translation>
    </message>
    <message>
        <source>log in at the computer itself</source>
        <translation>このコンピューターで直接ログインしてください</translation>
    </message>
    <message>
        <source>permission denied. The udev rule %1 is installed, but it gives the USB Link only to the user logged in at this computer&apos;s own screen and keyboard (not to a remote or background login): %2. If the rule was installed after the USB Link was plugged in, unplug it and plug it in again.</source>
        <translation>アクセスが拒否されました。udev ルール %1 はインストールされていますが、USB Link を使えるのはこのコンピューター自体の画面とキーボードでログインしているユーザーだけです（リモートやバックグラウンドのログインは対象外）：%2。USB Link を差した後にルールをインストールした場合は、USB Link を抜いて差し直してください。</translation>
    </message>
    <message>
        <source>%1, or %2</source>
        <translation>%1、または%2</translation>
    </message>
    <message>
        <source>driver: %1</source>
        <translation>ドライバー：%1</translation>
    </message>
</context>
<context>
    <name>FirmwareFolderDrop</name>
    <message>
        <source>&quot;%1&quot; was not added: there is no firmware folder of your own (HOME is not set).</source>
        <translation>「%1」は追加されませんでした：ご自身のファームウェア フォルダーが見つかりません（環境変数 HOME が設定されていません）。</translation>
    </message>
    <message>
        <source>Your firmware folder already holds a different &quot;%1&quot;. Replace it with the dropped file?</source>
        <translation>ファームウェア フォルダーには別の「%1」がすでにあります。ドロップしたファイルで置き換えますか？</translation>
    </message>
    <message>
        <source>%1
&quot;%2&quot; was not added to your firmware folder: %3</source>
        <translation>%1
「%2」はファームウェア フォルダーに追加されませんでした：%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be copied to &quot;%2&quot;: %3</source>
        <translation>「%1」を「%2」にコピーできませんでした：%3</translation>
    </message>
    <message>
        <source>The dropped file cannot be read.</source>
        <translation>ドロップしたファイルを読み込めません。</translation>
    </message>
    <message>
        <source>The dropped file is empty.</source>
        <translation>ドロップしたファイルは空です。</translation>
    </message>
    <message>
        <source>The dropped file looks damaged.</source>
        <translation>ドロップしたファイルは破損しているようです。</translation>
    </message>
    <message>
        <source>The dropped file is not a valid firmware file.</source>
        <translation>ドロップしたファイルは有効なファームウェア ファイルではありません。</translation>
    </message>
</context>
<context>
    <name>LampNames</name>
    <message>
        <source>ESC Connected</source>
        <translation>ESC 接続</translation>
    </message>
    <message>
        <source>Program Card Connected</source>
        <translation>プログラムカード接続</translation>
    </message>
    <message>
        <source>USB Connected</source>
        <translation>USB 接続</translation>
    </message>
    <message>
        <source>%1: on</source>
        <translation>%1：点灯</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1：消灯</translation>
    </message>
</context>
<context>
    <name>PracticeMessageBoxes</name>
    <message>
        <source>%1 (practice with a simulated device)</source>
        <translation>%1（シミュレーションのデバイスで練習）</translation>
    </message>
</context>
<context>
    <name>UpdateMessages</name>
    <message>
        <source>%1 looks damaged: %2. Update anyway?</source>
        <translation>%1 は破損しているようです：%2。それでもアップデートしますか？</translation>
    </message>
    <message>
        <source>USB Connection Error!</source>
        <translation>USB 接続エラー！</translation>
    </message>
    <message>
        <source>ESC Connection Error!</source>
        <translation>ESC 接続エラー！</translation>
    </message>
    <message>
        <source>Program Card Connection Error!</source>
        <translation>プログラムカード接続エラー！</translation>
    </message>
    <message>
        <source>Read File Error!</source>
        <translation>ファイルの読み込みエラー！</translation>
    </message>
    <message>
        <source>The file is empty!</source>
        <translation>ファイルが空です！</translation>
    </message>
    <message>
        <source>Update Error: Update file format error!</source>
        <translation>アップデート エラー：アップデート ファイルの形式が正しくありません！</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd6, TX Timeover!</source>
        <translation>アップデート エラー：TX=0xd6、デバイスの応答がありません（タイムアウト）！</translation>
    </message>
    <message>
        <source>Update Error: TX=0x39, TX Timeover!</source>
        <translation>アップデート エラー：TX=0x39、デバイスの応答がありません（タイムアウト）！</translation>
    </message>
    <message>
        <source>Update Error: TX=0x31, TX Timeover!</source>
        <translation>アップデート エラー：TX=0x31、デバイスの応答がありません（タイムアウト）！</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd7, TX Timeover!</source>
        <translation>アップデート エラー：TX=0xd7、デバイスの応答がありません（タイムアウト）！</translation>
    </message>
    <message>
        <source>Update Error: Data transfer error!</source>
        <translation>アップデート エラー：データ転送エラー！</translation>
    </message>
    <message>
        <source>Update Error: Data transfer no ack!</source>
        <translation>アップデート エラー：データ転送の応答がありません！</translation>
    </message>
    <message>
        <source>Update Error: transfer bytes number error!</source>
        <translation>アップデート エラー：転送バイト数が正しくありません！</translation>
    </message>
    <message>
        <source>Update stopped: nothing was sent to the device.</source>
        <translation>アップデート中止：デバイスには何も送信されていません。</translation>
    </message>
    <message>
        <source>Update stopped: the device was left in the middle of an update and needs a new update.</source>
        <translation>アップデート中止：書き込みが途中で止まりました。デバイスを接続したまま、もう一度アップデートしてください。</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 は %2 の ESC 用です。接続されている ESC は %3 です。それでもアップデートしますか？</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 は %2 のプログラムカード用です。接続されている ESC は %3 です。それでもアップデートしますか？</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected program card is a %3. Update anyway?</source>
        <translation>%1 は %2 の ESC 用です。接続されているプログラムカードは %3 です。それでもアップデートしますか？</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected program card is a %3. Update anyway?</source>
        <translation>%1 は %2 のプログラムカード用です。接続されているプログラムカードは %3 です。それでもアップデートしますか？</translation>
    </message>
</context>
</TS>
