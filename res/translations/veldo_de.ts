<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Dravolen Racing VELDO USB Link</source>
        <translation>Über Dravolen Racing VELDO USB Link</translation>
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
        <translation>Verbindungstest</translation>
    </message>
    <message>
        <source>Connection check report</source>
        <translation>Bericht des Verbindungstests</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>CDravolen_SetupDlg</name>
    <message>
        <source>A firmware update is running. Please wait until it has ended before closing the program.</source>
        <translation>Ein Firmware-Update läuft. Bitte warten Sie, bis es beendet ist, bevor Sie das Programm schließen.</translation>
    </message>
    <message>
        <source>The connection check is not available while an update runs.</source>
        <translation>Der Verbindungstest ist während eines Updates nicht möglich.</translation>
    </message>
    <message>
        <source>Select a device: ESC or Program Card</source>
        <translation>Gerät wählen: Regler (ESC) oder Programmierkarte</translation>
    </message>
    <message>
        <source>Device connection status</source>
        <translation>Verbindungsstatus der Geräte</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Shows the user support page</source>
        <translation>Zeigt die Support-Seite</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Shows the firmware update page</source>
        <translation>Zeigt die Seite für Firmware-Updates</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open Firmware &amp;Folder…</source>
        <translation>&amp;Firmware-Ordner öffnen…</translation>
    </message>
    <message>
        <source>&amp;Import Settings</source>
        <translation>Einstellungen &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Export Settings</source>
        <translation>Einstellungen &amp;exportieren</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Gerät</translation>
    </message>
    <message>
        <source>&amp;Esc</source>
        <translation>&amp;Regler (ESC)</translation>
    </message>
    <message>
        <source>&amp;Program Card</source>
        <translation>&amp;Programmierkarte</translation>
    </message>
    <message>
        <source>&amp;Fix Mode</source>
        <translation>Reparatur&amp;modus</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Connection check…</source>
        <translation>&amp;Verbindungstest…</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>There is no firmware folder of your own: HOME is not set.</source>
        <translation>Ihr eigener Firmware-Ordner wurde nicht gefunden: Die Umgebungsvariable HOME ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Your firmware folder could not be shown in a file manager. You will find it here:

%1</source>
        <translation>Ihr Firmware-Ordner konnte nicht in einem Dateimanager angezeigt werden. Sie finden ihn hier:

%1</translation>
    </message>
    <message>
        <source>Do not unplug</source>
        <translation>Nicht ausstecken</translation>
    </message>
    <message>
        <source>Keep the device connected until Finished is shown.</source>
        <translation>Lassen Sie das Gerät angeschlossen, bis „Fertig“ angezeigt wird.</translation>
    </message>
    <message>
        <source>Checking · do not unplug</source>
        <translation>Prüfung · nicht ausstecken</translation>
    </message>
    <message>
        <source>Checking the update. Keep the device connected until Finished is shown.</source>
        <translation>Das Update wird geprüft. Lassen Sie das Gerät angeschlossen, bis „Fertig“ angezeigt wird.</translation>
    </message>
    <message>
        <source>Simulated USB Link (practice): no real port is used. End the practice in the Device menu.</source>
        <translation>Simulierter USB Link (Übung): Es wird kein echter Anschluss verwendet. Beenden Sie die Übung im Menü „Gerät“.</translation>
    </message>
    <message>
        <source>Practice with a simulated device: the window uses no real port, and the connection check opens none while the practice runs. End the practice in the Device menu to check the USB Link.</source>
        <translation>Übung mit einem simulierten Gerät: Das Fenster verwendet keinen echten Anschluss, und der Verbindungstest öffnet keinen, solange die Übung läuft. Beenden Sie die Übung im Menü „Gerät“, um den USB Link zu prüfen.</translation>
    </message>
    <message>
        <source>Practice with a &amp;simulated ESC</source>
        <translation>Mit &amp;simuliertem Regler üben</translation>
    </message>
    <message>
        <source>Practice with a simulated program &amp;card</source>
        <translation>Mit simulierter Programmier&amp;karte üben</translation>
    </message>
    <message>
        <source>&amp;Let the next practice update fail</source>
        <translation>Nächstes Übungs-Update &amp;fehlschlagen lassen</translation>
    </message>
    <message>
        <source>Save a &amp;Report…</source>
        <translation>Bericht &amp;speichern…</translation>
    </message>
    <message>
        <source>USB Link on %1</source>
        <translation>USB Link an %1</translation>
    </message>
    <message>
        <source>This window uses the USB Link on %1.</source>
        <translation>Dieses Fenster verwendet den USB Link an %1.</translation>
    </message>
    <message>
        <source>This window uses no port at the moment.</source>
        <translation>Dieses Fenster verwendet zurzeit keinen Anschluss.</translation>
    </message>
    <message>
        <source>This window uses only the port %1 (--port).</source>
        <translation>Dieses Fenster verwendet nur den Anschluss %1 (--port).</translation>
    </message>
    <message>
        <source>The practice cannot start or end while an update runs. Please wait until it has ended.</source>
        <translation>Die Übung kann nicht beginnen oder enden, während ein Update läuft. Bitte warten Sie, bis es beendet ist.</translation>
    </message>
    <message>
        <source>The simulated device could not be started: %1</source>
        <translation>Das simulierte Gerät konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Simulated ESC (practice): no real device</source>
        <translation>Simulierter Regler (Übung), kein echtes Gerät</translation>
    </message>
    <message>
        <source>Simulated program card (practice): no real device</source>
        <translation>Simulierte Programmierkarte (Übung), kein echtes Gerät</translation>
    </message>
    <message>
        <source> (simulated)</source>
        <translation> (simuliert)</translation>
    </message>
    <message>
        <source>Save a Report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>A report cannot be made while an update runs. Please wait until it has ended.</source>
        <translation>Während ein Update läuft, kann kein Bericht erstellt werden. Bitte warten Sie, bis es beendet ist.</translation>
    </message>
    <message>
        <source>The report could not be saved as &quot;%1&quot;: %2

Please choose another folder.</source>
        <translation>Der Bericht konnte nicht als „%1“ gespeichert werden: %2

Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>%1 Time left: %2</source>
        <extracomment>%1 is a sentence of the progress display&apos;s description, %2 the time left as minutes:seconds (0:09).</extracomment>
        <translation>%1 Verbleibende Zeit: %2</translation>
    </message>
</context>
<context>
    <name>CFirmwareUpdate</name>
    <message>
        <source>[...] (the file is longer than %1 KiB; the rest is not shown)</source>
        <translation>[…] (die Datei ist länger als %1 KiB; der Rest wird nicht angezeigt)</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ESC firmware</source>
        <translation>Firmware des Reglers</translation>
    </message>
    <message>
        <source>Program card firmware</source>
        <translation>Firmware der Programmierkarte</translation>
    </message>
    <message>
        <source>Firmware information</source>
        <translation>Firmware-Informationen</translation>
    </message>
    <message>
        <source>ESC</source>
        <translation>Regler</translation>
    </message>
    <message>
        <source>Program card</source>
        <translation>Programmierkarte</translation>
    </message>
    <message>
        <source>Now Firmware (%1)</source>
        <translation>Aktuelle Firmware (%1)</translation>
    </message>
    <message>
        <source>Change Firmware (%1)</source>
        <translation>Neue Firmware (%1)</translation>
    </message>
    <message>
        <source>%1 update progress</source>
        <translation>Fortschritt des Updates (%1)</translation>
    </message>
    <message>
        <source>%1 update result</source>
        <translation>Ergebnis des Updates (%1)</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Now Firmware</source>
        <translation>Aktuelle Firmware</translation>
    </message>
    <message>
        <source>Change Firmware</source>
        <translation>Neue Firmware</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Please select ESC Firmware version!</source>
        <translation>Bitte wählen Sie eine Firmware-Version für den Regler!</translation>
    </message>
    <message>
        <source>Please select Program Card Firmware version!</source>
        <translation>Bitte wählen Sie eine Firmware-Version für die Programmierkarte!</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>ESC section</comment>
        <translation>Firmware auf den %1 schreiben</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>program card section</comment>
        <translation>Firmware auf die %1 schreiben</translation>
    </message>
</context>
<context>
    <name>CUserSupport</name>
    <message>
        <source>Dravolen Racing homepage</source>
        <translation>Website von Dravolen Racing</translation>
    </message>
    <message>
        <source>Dravolen Racing user support</source>
        <translation>Support von Dravolen Racing</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Keep your VELDO up to date</source>
        <translation>Halten Sie Ihren VELDO auf dem neuesten Stand</translation>
    </message>
    <message>
        <source>Thank you for racing with VELDO. New firmware brings your speed controller and program card the latest features and fixes.</source>
        <translation>Danke, dass Sie mit VELDO Rennen fahren. Neue Firmware bringt Ihrem Regler und Ihrer Programmierkarte die neuesten Funktionen und Fehlerbehebungen.</translation>
    </message>
    <message>
        <source>Connect the ESC or the program card to the USB Link.</source>
        <translation>Verbinden Sie den Regler oder die Programmierkarte mit dem USB Link.</translation>
    </message>
    <message>
        <source>Choose the device in the Device menu: its lamp lights up.</source>
        <translation>Wählen Sie das Gerät im Menü „Gerät“: Seine Lampe leuchtet auf.</translation>
    </message>
    <message>
        <source>Open Firmware, pick a file and click firmware save.</source>
        <translation>Öffnen Sie die Seite „Firmware“, wählen Sie eine Datei und klicken Sie auf die Startfläche zum Schreiben der Firmware.</translation>
    </message>
    <message>
        <source>Keep the device connected until the display reads Finished.</source>
        <translation>Lassen Sie das Gerät angeschlossen, bis „Fertig“ angezeigt wird.</translation>
    </message>
    <message>
        <source>Click a product on the right to open its page, or visit our home page for manuals, set-up guides and news.</source>
        <translation>Klicken Sie rechts auf ein Produkt, um seine Seite zu öffnen, oder besuchen Sie unsere Website: Dort finden Sie Anleitungen, Einrichtungshilfen und Neuigkeiten.</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>no driver took it as a serial port</source>
        <translation>Kein Treiber hat ihn als serielle Schnittstelle übernommen</translation>
    </message>
    <message>
        <source>the driver &quot;%1&quot; has claimed it</source>
        <translation>Der Treiber „%1“ hat ihn belegt</translation>
    </message>
    <message>
        <source>the USB Link (USB %1) is plugged in but has no serial port: %2. A Braille display service (brltty) does this with this adapter&apos;s chip: remove it (sudo apt remove brltty) or stop it, then unplug the USB Link and plug it in again.</source>
        <translation>Der USB Link (USB %1) ist eingesteckt, hat aber keine serielle Schnittstelle: %2. Das verursacht ein Dienst für Braillezeilen (brltty), der den Chip dieses Adapters belegt: Entfernen Sie ihn (sudo apt remove brltty) oder beenden Sie ihn; stecken Sie dann den USB Link aus und wieder ein.</translation>
    </message>
    <message>
        <source>The USB Link can be used (%1).</source>
        <translation>Der USB Link ist bereit (%1).</translation>
    </message>
    <message>
        <source>The USB Link cannot be used: why is said below.</source>
        <translation>Der USB Link kann nicht benutzt werden: Der Grund steht unten.</translation>
    </message>
    <message>
        <source>A USB Link is plugged in, but it has no serial port: why is said below.</source>
        <translation>Ein USB Link ist eingesteckt, hat aber keine serielle Schnittstelle: Der Grund steht unten.</translation>
    </message>
    <message>
        <source>No USB Link was found: the serial ports could not be listed.</source>
        <translation>Es wurde kein USB Link gefunden: Die seriellen Schnittstellen konnten nicht aufgelistet werden.</translation>
    </message>
    <message>
        <source>No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again.</source>
        <translation>Es ist kein USB Link eingesteckt. Stecken Sie ihn ein (oder aus und wieder ein) und testen Sie erneut.</translation>
    </message>
    <message>
        <source>yes, this program has the link open on it</source>
        <translation>ja, dieses Programm hat sie für den USB Link geöffnet</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no, %1</source>
        <translation>nein, %1</translation>
    </message>
    <message>
        <source>USB Links without a serial port: %1</source>
        <translation>USB Links ohne serielle Schnittstelle: %1</translation>
    </message>
    <message>
        <source>User: %1 (uid %2)</source>
        <translation>Benutzer: %1 (uid %2)</translation>
    </message>
    <message>
        <source>%1 (primary)</source>
        <translation>%1 (primäre Gruppe)</translation>
    </message>
    <message>
        <source>Groups: %1</source>
        <translation>Gruppen: %1</translation>
    </message>
    <message>
        <source>Udev rule %1: %2</source>
        <translation>udev-Regel %1: %2</translation>
    </message>
    <message>
        <source>installed as %1</source>
        <translation>installiert als %1</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>nicht installiert</translation>
    </message>
    <message>
        <source> (it does not matter for root, who may open every port)</source>
        <translation> (für root unerheblich, da root jede Schnittstelle öffnen darf)</translation>
    </message>
    <message>
        <source>running, process %1</source>
        <translation>läuft, Prozess %1</translation>
    </message>
    <message>
        <source>not running</source>
        <translation>läuft nicht</translation>
    </message>
    <message>
        <source>VELDO USB Link connection check</source>
        <translation>Verbindungstest des VELDO USB Link</translation>
    </message>
    <message>
        <source>The serial ports could not be listed: %1</source>
        <translation>Die seriellen Schnittstellen konnten nicht aufgelistet werden: %1</translation>
    </message>
    <message>
        <source>Ports with the USB Link&apos;s ids: %1</source>
        <translation>Schnittstellen mit den Kennungen des USB Link: %1</translation>
    </message>
    <message>
        <source>opens: %1</source>
        <translation>lässt sich öffnen: %1</translation>
    </message>
    <message>
        <source>Other serial ports: %1 (veldo-link ports lists them)</source>
        <translation>Andere serielle Schnittstellen: %1 (veldo-link ports listet sie auf)</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>Prozess %1 (%2)</translation>
    </message>
    <message>
        <source>cannot open %1: </source>
        <translation>%1 lässt sich nicht öffnen: </translation>
    </message>
    <message>
        <source>no such device (was the USB Link unplugged?)</source>
        <translation>Das Gerät ist nicht vorhanden (wurde der USB Link ausgesteckt?)</translation>
    </message>
    <message>
        <source>add your user to the port&apos;s group &quot;%1&quot; (sudo usermod -aG %1 $USER, then log out and in again)</source>
        <translation>nehmen Sie Ihren Benutzer in die Gruppe „%1“ der Schnittstelle auf (sudo usermod -aG %1 $USER; melden Sie sich danach ab und wieder an)</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, and only root may open it.</source>
        <translation>Zugriff verweigert. Es ist kein USB-Gerät, und nur root darf es öffnen.</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, so the udev rule does not apply: %1.</source>
        <translation>Zugriff verweigert. Es ist kein USB-Gerät, daher greift die udev-Regel nicht; %1.</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README); then unplug the USB Link and plug it in again.</source>
        <translation>Zugriff verweigert. Installieren Sie die udev-Regel %1 (sie gibt dem angemeldeten Benutzer Zugriff auf den USB Link; siehe README) und stecken Sie dann den USB Link aus und wieder ein.</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README), or %2; then unplug the USB Link and plug it in again.</source>
        <translation>Zugriff verweigert. Installieren Sie die udev-Regel %1 (sie gibt dem angemeldeten Benutzer Zugriff auf den USB Link; siehe README) oder %2; stecken Sie dann den USB Link aus und wieder ein.</translation>
    </message>
    <message>
        <source>it is in use by another program. Close that program and try again.</source>
        <translation>Ein anderes Programm benutzt sie gerade. Schließen Sie das Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>it is in use by %1. Close that program and try again.</source>
        <translation>%1 benutzt sie gerade. Schließen Sie das Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>it is not a serial port.</source>
        <translation>Das ist keine serielle Schnittstelle.</translation>
    </message>
    <message>
        <source>no such port (was the USB Link unplugged?)</source>
        <translation>Die Schnittstelle ist nicht vorhanden (wurde der USB Link ausgesteckt?)</translation>
    </message>
    <message>
        <source>access denied.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Windows error %1.</source>
        <translation>Windows-Fehler %1.</translation>
    </message>
    <message>
        <source>%1 echoed a byte other than the one sent, so it is taken for another board with the same USB bridge, not a USB Link; it is left alone for %2 s more.</source>
        <translation>%1 hat ein anderes Byte zurückgeschickt, als gesendet wurde. Das Gerät gilt daher als andere Platine mit demselben USB-Seriell-Chip, nicht als USB Link, und wird noch %2 s lang nicht geöffnet.</translation>
    </message>
    <message>
        <source>ModemManager (probes serial ports)</source>
        <translation>ModemManager (fragt serielle Schnittstellen ab)</translation>
    </message>
    <message>
        <source>Braille display driver brltty (claims this adapter&apos;s chip)</source>
        <translation>Braillezeilen-Treiber brltty (belegt den Chip dieses Adapters)</translation>
    </message>
    <message>
        <source>log in at the computer itself</source>
        <translation>melden Sie sich am Computer selbst an</translation>
    </message>
    <message>
        <source>permission denied. The udev rule %1 is installed, but it gives the USB Link only to the user logged in at this computer&apos;s own screen and keyboard (not to a remote or background login): %2. If the rule was installed after the USB Link was plugged in, unplug it and plug it in again.</source>
        <translation>Zugriff verweigert. Die udev-Regel %1 ist installiert, gibt den USB Link aber nur dem Benutzer, der an Bildschirm und Tastatur dieses Computers angemeldet ist (nicht einer Anmeldung aus der Ferne oder im Hintergrund): %2. Wurde die Regel erst installiert, nachdem der USB Link eingesteckt war, stecken Sie ihn aus und wieder ein.</translation>
    </message>
    <message>
        <source>%1, or %2</source>
        <translation>%1, oder %2</translation>
    </message>
    <message>
        <source>driver: %1</source>
        <translation>Treiber: %1</translation>
    </message>
</context>
<context>
    <name>FirmwareFolderDrop</name>
    <message>
        <source>&quot;%1&quot; was not added: there is no firmware folder of your own (HOME is not set).</source>
        <translation>„%1“ wurde nicht hinzugefügt: Ihr eigener Firmware-Ordner wurde nicht gefunden (die Umgebungsvariable HOME ist nicht gesetzt).</translation>
    </message>
    <message>
        <source>Your firmware folder already holds a different &quot;%1&quot;. Replace it with the dropped file?</source>
        <translation>Ihr Firmware-Ordner enthält bereits eine andere Datei „%1“. Soll sie durch die abgelegte Datei ersetzt werden?</translation>
    </message>
    <message>
        <source>%1
&quot;%2&quot; was not added to your firmware folder: %3</source>
        <translation>%1
„%2“ wurde Ihrem Firmware-Ordner nicht hinzugefügt: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be copied to &quot;%2&quot;: %3</source>
        <translation>„%1“ konnte nicht nach „%2“ kopiert werden: %3</translation>
    </message>
    <message>
        <source>The dropped file cannot be read.</source>
        <translation>Die abgelegte Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The dropped file is empty.</source>
        <translation>Die abgelegte Datei ist leer.</translation>
    </message>
    <message>
        <source>The dropped file looks damaged.</source>
        <translation>Die abgelegte Datei scheint beschädigt zu sein.</translation>
    </message>
    <message>
        <source>The dropped file is not a valid firmware file.</source>
        <translation>Die abgelegte Datei ist keine gültige Firmware-Datei.</translation>
    </message>
</context>
<context>
    <name>LampNames</name>
    <message>
        <source>ESC Connected</source>
        <translation>Regler verbunden</translation>
    </message>
    <message>
        <source>Program Card Connected</source>
        <translation>Programmierkarte verbunden</translation>
    </message>
    <message>
        <source>USB Connected</source>
        <translation>USB verbunden</translation>
    </message>
    <message>
        <source>%1: on</source>
        <translation>%1: an</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1: aus</translation>
    </message>
</context>
<context>
    <name>PracticeMessageBoxes</name>
    <message>
        <source>%1 (practice with a simulated device)</source>
        <translation>%1 (Übung mit einem simulierten Gerät)</translation>
    </message>
</context>
<context>
    <name>UpdateMessages</name>
    <message>
        <source>%1 looks damaged: %2. Update anyway?</source>
        <translation>%1 scheint beschädigt zu sein: %2. Möchten Sie das Update trotzdem starten?</translation>
    </message>
    <message>
        <source>USB Connection Error!</source>
        <translation>USB-Verbindungsfehler!</translation>
    </message>
    <message>
        <source>ESC Connection Error!</source>
        <translation>Verbindungsfehler zum Regler!</translation>
    </message>
    <message>
        <source>Program Card Connection Error!</source>
        <translation>Verbindungsfehler zur Programmierkarte!</translation>
    </message>
    <message>
        <source>Read File Error!</source>
        <translation>Fehler beim Lesen der Datei!</translation>
    </message>
    <message>
        <source>The file is empty!</source>
        <translation>Die Datei ist leer!</translation>
    </message>
    <message>
        <source>Update Error: Update file format error!</source>
        <translation>Update-Fehler: Das Format der Firmware-Datei ist falsch!</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd6, TX Timeover!</source>
        <translation>Update-Fehler: TX=0xd6, keine Antwort vom Gerät (Zeitüberschreitung)!</translation>
    </message>
    <message>
        <source>Update Error: TX=0x39, TX Timeover!</source>
        <translation>Update-Fehler: TX=0x39, keine Antwort vom Gerät (Zeitüberschreitung)!</translation>
    </message>
    <message>
        <source>Update Error: TX=0x31, TX Timeover!</source>
        <translation>Update-Fehler: TX=0x31, keine Antwort vom Gerät (Zeitüberschreitung)!</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd7, TX Timeover!</source>
        <translation>Update-Fehler: TX=0xd7, keine Antwort vom Gerät (Zeitüberschreitung)!</translation>
    </message>
    <message>
        <source>Update Error: Data transfer error!</source>
        <translation>Update-Fehler: Fehler bei der Datenübertragung!</translation>
    </message>
    <message>
        <source>Update Error: Data transfer no ack!</source>
        <translation>Update-Fehler: Keine Bestätigung bei der Datenübertragung!</translation>
    </message>
    <message>
        <source>Update Error: transfer bytes number error!</source>
        <translation>Update-Fehler: Die Anzahl der übertragenen Bytes stimmt nicht!</translation>
    </message>
    <message>
        <source>Update stopped: nothing was sent to the device.</source>
        <translation>Update abgebrochen: Es wurde nichts an das Gerät gesendet.</translation>
    </message>
    <message>
        <source>Update stopped: the device was left in the middle of an update and needs a new update.</source>
        <translation>Update abgebrochen: Das Update wurde mittendrin unterbrochen. Lassen Sie das Gerät angeschlossen und starten Sie das Update erneut.</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 ist für Regler vom Typ %2 bestimmt; der angeschlossene Regler ist vom Typ %3. Möchten Sie das Update trotzdem starten?</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 ist für Programmierkarten vom Typ %2 bestimmt; der angeschlossene Regler ist vom Typ %3. Möchten Sie das Update trotzdem starten?</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected program card is a %3. Update anyway?</source>
        <translation>%1 ist für Regler vom Typ %2 bestimmt; die angeschlossene Programmierkarte ist vom Typ %3. Möchten Sie das Update trotzdem starten?</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected program card is a %3. Update anyway?</source>
        <translation>%1 ist für Programmierkarten vom Typ %2 bestimmt; die angeschlossene Programmierkarte ist vom Typ %3. Möchten Sie das Update trotzdem starten?</translation>
    </message>
</context>
</TS>
