<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Dravolen Racing VELDO USB Link</source>
        <translation>Informazioni su Dravolen Racing VELDO USB Link</translation>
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
        <translation>Test di connessione</translation>
    </message>
    <message>
        <source>Connection check report</source>
        <translation>Rapporto del test di connessione</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
</context>
<context>
    <name>CDravolen_SetupDlg</name>
    <message>
        <source>A firmware update is running. Please wait until it has ended before closing the program.</source>
        <translation>È in corso un aggiornamento del firmware. Attendi che sia terminato prima di chiudere il programma.</translation>
    </message>
    <message>
        <source>The connection check is not available while an update runs.</source>
        <translation>Il test di connessione non è disponibile durante un aggiornamento.</translation>
    </message>
    <message>
        <source>Select a device: ESC or Program Card</source>
        <translation>Scegli il dispositivo: regolatore o scheda di programmazione</translation>
    </message>
    <message>
        <source>Device connection status</source>
        <translation>Stato di connessione dei dispositivi</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>Shows the user support page</source>
        <translation>Mostra la pagina di assistenza</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Shows the firmware update page</source>
        <translation>Mostra la pagina di aggiornamento del firmware</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Open Firmware &amp;Folder…</source>
        <translation>Apri cartella &amp;firmware…</translation>
    </message>
    <message>
        <source>&amp;Import Settings</source>
        <translation>&amp;Importa impostazioni</translation>
    </message>
    <message>
        <source>&amp;Export Settings</source>
        <translation>&amp;Esporta impostazioni</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Es&amp;ci</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Dispositivo</translation>
    </message>
    <message>
        <source>&amp;Esc</source>
        <translation>&amp;Regolatore</translation>
    </message>
    <message>
        <source>&amp;Program Card</source>
        <translation>&amp;Scheda di programmazione</translation>
    </message>
    <message>
        <source>&amp;Fix Mode</source>
        <translation>&amp;Modalità recupero</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aiuto</translation>
    </message>
    <message>
        <source>&amp;Connection check…</source>
        <translation>Test di &amp;connessione…</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Informazioni</translation>
    </message>
    <message>
        <source>There is no firmware folder of your own: HOME is not set.</source>
        <translation>La tua cartella firmware personale non è stata trovata: la variabile d’ambiente HOME non è impostata.</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;: %2</source>
        <translation>Impossibile creare la cartella «%1»: %2</translation>
    </message>
    <message>
        <source>Your firmware folder could not be shown in a file manager. You will find it here:

%1</source>
        <translation>Non è stato possibile mostrare la tua cartella firmware in un file manager. La trovi qui:

%1</translation>
    </message>
    <message>
        <source>Do not unplug</source>
        <translation>Non scollegare</translation>
    </message>
    <message>
        <source>Keep the device connected until Finished is shown.</source>
        <translation>Tieni collegato il dispositivo finché non compare «Completato».</translation>
    </message>
    <message>
        <source>Checking · do not unplug</source>
        <translation>Verifica · non scollegare</translation>
    </message>
    <message>
        <source>Checking the update. Keep the device connected until Finished is shown.</source>
        <translation>Verifica dell’aggiornamento. Tieni collegato il dispositivo finché non compare «Completato».</translation>
    </message>
    <message>
        <source>Simulated USB Link (practice): no real port is used. End the practice in the Device menu.</source>
        <translation>USB Link simulato (esercitazione): non viene usata nessuna porta reale. Termina l’esercitazione nel menu «Dispositivo».</translation>
    </message>
    <message>
        <source>Practice with a simulated device: the window uses no real port, and the connection check opens none while the practice runs. End the practice in the Device menu to check the USB Link.</source>
        <translation>Esercitazione con un dispositivo simulato: la finestra non usa nessuna porta reale e il test di connessione non ne apre nessuna durante l’esercitazione. Termina l’esercitazione nel menu «Dispositivo» per verificare l’USB Link.</translation>
    </message>
    <message>
        <source>Practice with a &amp;simulated ESC</source>
        <translation>&amp;Esercitati con un regolatore simulato</translation>
    </message>
    <message>
        <source>Practice with a simulated program &amp;card</source>
        <translation>Esercitati con una scheda di &amp;programmazione simulata</translation>
    </message>
    <message>
        <source>&amp;Let the next practice update fail</source>
        <translation>Fai &amp;fallire il prossimo aggiornamento di esercitazione</translation>
    </message>
    <message>
        <source>Save a &amp;Report…</source>
        <translation>Salva un &amp;rapporto…</translation>
    </message>
    <message>
        <source>USB Link on %1</source>
        <translation>USB Link su %1</translation>
    </message>
    <message>
        <source>This window uses the USB Link on %1.</source>
        <translation>Questa finestra usa l’USB Link su %1.</translation>
    </message>
    <message>
        <source>This window uses no port at the moment.</source>
        <translation>Questa finestra al momento non usa nessuna porta.</translation>
    </message>
    <message>
        <source>This window uses only the port %1 (--port).</source>
        <translation>Questa finestra usa solo la porta %1 (--port).</translation>
    </message>
    <message>
        <source>The practice cannot start or end while an update runs. Please wait until it has ended.</source>
        <translation>L’esercitazione non può iniziare né finire mentre è in corso un aggiornamento. Attendi che sia terminato.</translation>
    </message>
    <message>
        <source>The simulated device could not be started: %1</source>
        <translation>Impossibile avviare il dispositivo simulato: %1</translation>
    </message>
    <message>
        <source>Simulated ESC (practice): no real device</source>
        <translation>Regolatore simulato (esercitazione): non è un dispositivo reale</translation>
    </message>
    <message>
        <source>Simulated program card (practice): no real device</source>
        <translation>Scheda di programmazione simulata (esercitazione): non è un dispositivo reale</translation>
    </message>
    <message>
        <source> (simulated)</source>
        <translation> (simulato)</translation>
    </message>
    <message>
        <source>Save a Report</source>
        <translation>Salva un rapporto</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>File di testo (*.txt)</translation>
    </message>
    <message>
        <source>A report cannot be made while an update runs. Please wait until it has ended.</source>
        <translation>Non è possibile creare un rapporto mentre è in corso un aggiornamento. Attendi che sia terminato.</translation>
    </message>
    <message>
        <source>The report could not be saved as &quot;%1&quot;: %2

Please choose another folder.</source>
        <translation>Impossibile salvare il rapporto come «%1»: %2

Scegli un’altra cartella.</translation>
    </message>
    <message>
        <source>%1 Time left: %2</source>
        <extracomment>%1 is a sentence of the progress display&apos;s description, %2 the time left as minutes:seconds (0:09).</extracomment>
        <translation>%1 Tempo rimanente: %2</translation>
    </message>
</context>
<context>
    <name>CFirmwareUpdate</name>
    <message>
        <source>[...] (the file is longer than %1 KiB; the rest is not shown)</source>
        <translation>[…] (il file supera %1 KiB; il resto non è mostrato)</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ESC firmware</source>
        <translation>Firmware del regolatore</translation>
    </message>
    <message>
        <source>Program card firmware</source>
        <translation>Firmware della scheda di programmazione</translation>
    </message>
    <message>
        <source>Firmware information</source>
        <translation>Informazioni sul firmware</translation>
    </message>
    <message>
        <source>ESC</source>
        <translation>regolatore</translation>
    </message>
    <message>
        <source>Program card</source>
        <translation>scheda di programmazione</translation>
    </message>
    <message>
        <source>Now Firmware (%1)</source>
        <translation>Firmware attuale (%1)</translation>
    </message>
    <message>
        <source>Change Firmware (%1)</source>
        <translation>Nuovo firmware (%1)</translation>
    </message>
    <message>
        <source>%1 update progress</source>
        <translation>Avanzamento dell’aggiornamento (%1)</translation>
    </message>
    <message>
        <source>%1 update result</source>
        <translation>Esito dell’aggiornamento (%1)</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Non riuscito</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Now Firmware</source>
        <translation>Firmware attuale</translation>
    </message>
    <message>
        <source>Change Firmware</source>
        <translation>Nuovo firmware</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation>Impossibile leggere il file «%1».</translation>
    </message>
    <message>
        <source>Please select ESC Firmware version!</source>
        <translation>Scegli una versione del firmware per il regolatore!</translation>
    </message>
    <message>
        <source>Please select Program Card Firmware version!</source>
        <translation>Scegli una versione del firmware per la scheda di programmazione!</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>ESC section</comment>
        <translation>Scrivi il firmware sul %1</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>program card section</comment>
        <translation>Scrivi il firmware sulla %1</translation>
    </message>
</context>
<context>
    <name>CUserSupport</name>
    <message>
        <source>Dravolen Racing homepage</source>
        <translation>Sito di Dravolen Racing</translation>
    </message>
    <message>
        <source>Dravolen Racing user support</source>
        <translation>Assistenza Dravolen Racing</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>Keep your VELDO up to date</source>
        <translation>Tieni aggiornato il tuo VELDO</translation>
    </message>
    <message>
        <source>Thank you for racing with VELDO. New firmware brings your speed controller and program card the latest features and fixes.</source>
        <translation>Grazie di correre con VELDO. Il nuovo firmware porta al tuo regolatore e alla tua scheda di programmazione le ultime funzioni e correzioni.</translation>
    </message>
    <message>
        <source>Connect the ESC or the program card to the USB Link.</source>
        <translation>Collega il regolatore o la scheda di programmazione all’USB Link.</translation>
    </message>
    <message>
        <source>Choose the device in the Device menu: its lamp lights up.</source>
        <translation>Scegli il dispositivo nel menu «Dispositivo»: la sua spia si accende.</translation>
    </message>
    <message>
        <source>Open Firmware, pick a file and click firmware save.</source>
        <translation>Apri la pagina «Firmware», scegli un file e fai clic sull’area di scrittura del firmware.</translation>
    </message>
    <message>
        <source>Keep the device connected until the display reads Finished.</source>
        <translation>Tieni collegato il dispositivo finché non compare «Completato».</translation>
    </message>
    <message>
        <source>Click a product on the right to open its page, or visit our home page for manuals, set-up guides and news.</source>
        <translation>Fai clic su un prodotto a destra per aprirne la pagina, oppure visita il nostro sito: troverai manuali, guide alla configurazione e novità.</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>no driver took it as a serial port</source>
        <translation>nessun driver l’ha preso come porta seriale</translation>
    </message>
    <message>
        <source>the driver &quot;%1&quot; has claimed it</source>
        <translation>il driver «%1» l’ha occupato</translation>
    </message>
    <message>
        <source>the USB Link (USB %1) is plugged in but has no serial port: %2. A Braille display service (brltty) does this with this adapter&apos;s chip: remove it (sudo apt remove brltty) or stop it, then unplug the USB Link and plug it in again.</source>
        <translation>L’USB Link (USB %1) è collegato ma non ha una porta seriale: %2. La causa è un servizio per display braille (brltty) che occupa il chip di questo adattatore: rimuovilo (sudo apt remove brltty) o fermalo, poi scollega l’USB Link e ricollegalo.</translation>
    </message>
    <message>
        <source>The USB Link can be used (%1).</source>
        <translation>L’USB Link è pronto (%1).</translation>
    </message>
    <message>
        <source>The USB Link cannot be used: why is said below.</source>
        <translation>L’USB Link non può essere usato: il motivo è indicato sotto.</translation>
    </message>
    <message>
        <source>A USB Link is plugged in, but it has no serial port: why is said below.</source>
        <translation>Un USB Link è collegato ma non ha una porta seriale: il motivo è indicato sotto.</translation>
    </message>
    <message>
        <source>No USB Link was found: the serial ports could not be listed.</source>
        <translation>Nessun USB Link trovato: non è stato possibile elencare le porte seriali.</translation>
    </message>
    <message>
        <source>No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again.</source>
        <translation>Nessun USB Link è collegato. Collegalo (o scollegalo e ricollegalo) e ripeti il test.</translation>
    </message>
    <message>
        <source>yes, this program has the link open on it</source>
        <translation>sì, questo programma l’ha aperta per l’USB Link</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sì</translation>
    </message>
    <message>
        <source>no, %1</source>
        <translation>no, %1</translation>
    </message>
    <message>
        <source>USB Links without a serial port: %1</source>
        <translation>USB Link senza porta seriale: %1</translation>
    </message>
    <message>
        <source>User: %1 (uid %2)</source>
        <translation>Utente: %1 (uid %2)</translation>
    </message>
    <message>
        <source>%1 (primary)</source>
        <translation>%1 (gruppo principale)</translation>
    </message>
    <message>
        <source>Groups: %1</source>
        <translation>Gruppi: %1</translation>
    </message>
    <message>
        <source>Udev rule %1: %2</source>
        <translation>Regola udev %1: %2</translation>
    </message>
    <message>
        <source>installed as %1</source>
        <translation>installata come %1</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>non installata</translation>
    </message>
    <message>
        <source> (it does not matter for root, who may open every port)</source>
        <translation> (non conta per root, che può aprire ogni porta)</translation>
    </message>
    <message>
        <source>running, process %1</source>
        <translation>in esecuzione, processo %1</translation>
    </message>
    <message>
        <source>not running</source>
        <translation>non in esecuzione</translation>
    </message>
    <message>
        <source>VELDO USB Link connection check</source>
        <translation>Test di connessione del VELDO USB Link</translation>
    </message>
    <message>
        <source>The serial ports could not be listed: %1</source>
        <translation>Non è stato possibile elencare le porte seriali: %1</translation>
    </message>
    <message>
        <source>Ports with the USB Link&apos;s ids: %1</source>
        <translation>Porte con gli identificativi dell’USB Link: %1</translation>
    </message>
    <message>
        <source>opens: %1</source>
        <translation>si apre: %1</translation>
    </message>
    <message>
        <source>Other serial ports: %1 (veldo-link ports lists them)</source>
        <translation>Altre porte seriali: %1 (veldo-link ports le elenca)</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>processo %1 (%2)</translation>
    </message>
    <message>
        <source>cannot open %1: </source>
        <translation>impossibile aprire %1: </translation>
    </message>
    <message>
        <source>no such device (was the USB Link unplugged?)</source>
        <translation>il dispositivo non esiste (l’USB Link è stato scollegato?)</translation>
    </message>
    <message>
        <source>add your user to the port&apos;s group &quot;%1&quot; (sudo usermod -aG %1 $USER, then log out and in again)</source>
        <translation>aggiungi il tuo utente al gruppo «%1» della porta (sudo usermod -aG %1 $USER, poi esci e rientra nella sessione)</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, and only root may open it.</source>
        <translation>permesso negato. Non è un dispositivo USB e solo root può aprirlo.</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, so the udev rule does not apply: %1.</source>
        <translation>permesso negato. Non è un dispositivo USB, quindi la regola udev non si applica; %1.</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README); then unplug the USB Link and plug it in again.</source>
        <translation>permesso negato. Installa la regola udev %1 (dà l’USB Link all’utente connesso; vedi il README), poi scollega l’USB Link e ricollegalo.</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README), or %2; then unplug the USB Link and plug it in again.</source>
        <translation>permesso negato. Installa la regola udev %1 (dà l’USB Link all’utente connesso; vedi il README) oppure %2; poi scollega l’USB Link e ricollegalo.</translation>
    </message>
    <message>
        <source>it is in use by another program. Close that program and try again.</source>
        <translation>è in uso da parte di un altro programma. Chiudi quel programma e riprova.</translation>
    </message>
    <message>
        <source>it is in use by %1. Close that program and try again.</source>
        <translation>%1 la sta usando. Chiudi quel programma e riprova.</translation>
    </message>
    <message>
        <source>it is not a serial port.</source>
        <translation>non è una porta seriale.</translation>
    </message>
    <message>
        <source>no such port (was the USB Link unplugged?)</source>
        <translation>la porta non esiste (l’USB Link è stato scollegato?)</translation>
    </message>
    <message>
        <source>access denied.</source>
        <translation>accesso negato.</translation>
    </message>
    <message>
        <source>Windows error %1.</source>
        <translation>Errore di Windows %1.</translation>
    </message>
    <message>
        <source>%1 echoed a byte other than the one sent, so it is taken for another board with the same USB bridge, not a USB Link; it is left alone for %2 s more.</source>
        <translation>%1 ha rimandato un byte diverso da quello inviato, quindi è considerato un’altra scheda con lo stesso bridge USB, non un USB Link; non verrà aperto per altri %2 s.</translation>
    </message>
    <message>
        <source>ModemManager (probes serial ports)</source>
        <translation>ModemManager (interroga le porte seriali)</translation>
    </message>
    <message>
        <source>Braille display driver brltty (claims this adapter&apos;s chip)</source>
        <translation>Driver per display braille brltty (occupa il chip di questo adattatore)</translation>
    </message>
    <message>
        <source>log in at the computer itself</source>
        <translation>accedi direttamente dal computer</translation>
    </message>
    <message>
        <source>permission denied. The udev rule %1 is installed, but it gives the USB Link only to the user logged in at this computer&apos;s own screen and keyboard (not to a remote or background login): %2. If the rule was installed after the USB Link was plugged in, unplug it and plug it in again.</source>
        <translation>permesso negato. La regola udev %1 è installata, ma dà l’USB Link solo all’utente connesso allo schermo e alla tastiera di questo computer (non a un accesso remoto o in background): %2. Se la regola è stata installata dopo aver collegato l’USB Link, scollegalo e ricollegalo.</translation>
    </message>
    <message>
        <source>%1, or %2</source>
        <translation>%1 oppure %2</translation>
    </message>
    <message>
        <source>driver: %1</source>
        <translation>driver: %1</translation>
    </message>
</context>
<context>
    <name>FirmwareFolderDrop</name>
    <message>
        <source>&quot;%1&quot; was not added: there is no firmware folder of your own (HOME is not set).</source>
        <translation>«%1» non è stato aggiunto: la tua cartella firmware personale non è stata trovata (la variabile d’ambiente HOME non è impostata).</translation>
    </message>
    <message>
        <source>Your firmware folder already holds a different &quot;%1&quot;. Replace it with the dropped file?</source>
        <translation>La tua cartella firmware contiene già un altro «%1». Sostituirlo con il file trascinato?</translation>
    </message>
    <message>
        <source>%1
&quot;%2&quot; was not added to your firmware folder: %3</source>
        <translation>%1
«%2» non è stato aggiunto alla tua cartella firmware: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be copied to &quot;%2&quot;: %3</source>
        <translation>Impossibile copiare «%1» in «%2»: %3</translation>
    </message>
    <message>
        <source>The dropped file cannot be read.</source>
        <translation>Il file trascinato non può essere letto.</translation>
    </message>
    <message>
        <source>The dropped file is empty.</source>
        <translation>Il file trascinato è vuoto.</translation>
    </message>
    <message>
        <source>The dropped file looks damaged.</source>
        <translation>Il file trascinato sembra danneggiato.</translation>
    </message>
    <message>
        <source>The dropped file is not a valid firmware file.</source>
        <translation>Il file trascinato non è un file firmware valido.</translation>
    </message>
</context>
<context>
    <name>LampNames</name>
    <message>
        <source>ESC Connected</source>
        <translation>Regolatore collegato</translation>
    </message>
    <message>
        <source>Program Card Connected</source>
        <translation>Scheda di programmazione collegata</translation>
    </message>
    <message>
        <source>USB Connected</source>
        <translation>USB collegato</translation>
    </message>
    <message>
        <source>%1: on</source>
        <translation>%1: accesa</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1: spenta</translation>
    </message>
</context>
<context>
    <name>PracticeMessageBoxes</name>
    <message>
        <source>%1 (practice with a simulated device)</source>
        <translation>%1 (esercitazione con un dispositivo simulato)</translation>
    </message>
</context>
<context>
    <name>UpdateMessages</name>
    <message>
        <source>%1 looks damaged: %2. Update anyway?</source>
        <translation>%1 sembra danneggiato: %2. Aggiornare comunque?</translation>
    </message>
    <message>
        <source>USB Connection Error!</source>
        <translation>Errore di connessione USB!</translation>
    </message>
    <message>
        <source>ESC Connection Error!</source>
        <translation>Errore di connessione al regolatore!</translation>
    </message>
    <message>
        <source>Program Card Connection Error!</source>
        <translation>Errore di connessione alla scheda di programmazione!</translation>
    </message>
    <message>
        <source>Read File Error!</source>
        <translation>Errore di lettura del file!</translation>
    </message>
    <message>
        <source>The file is empty!</source>
        <translation>Il file è vuoto!</translation>
    </message>
    <message>
        <source>Update Error: Update file format error!</source>
        <translation>Errore di aggiornamento: formato del file firmware errato!</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd6, TX Timeover!</source>
        <translation>Errore di aggiornamento: TX=0xd6, il dispositivo non risponde (tempo scaduto)!</translation>
    </message>
    <message>
        <source>Update Error: TX=0x39, TX Timeover!</source>
        <translation>Errore di aggiornamento: TX=0x39, il dispositivo non risponde (tempo scaduto)!</translation>
    </message>
    <message>
        <source>Update Error: TX=0x31, TX Timeover!</source>
        <translation>Errore di aggiornamento: TX=0x31, il dispositivo non risponde (tempo scaduto)!</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd7, TX Timeover!</source>
        <translation>Errore di aggiornamento: TX=0xd7, il dispositivo non risponde (tempo scaduto)!</translation>
    </message>
    <message>
        <source>Update Error: Data transfer error!</source>
        <translation>Errore di aggiornamento: errore nel trasferimento dei dati!</translation>
    </message>
    <message>
        <source>Update Error: Data transfer no ack!</source>
        <translation>Errore di aggiornamento: nessuna conferma nel trasferimento dei dati!</translation>
    </message>
    <message>
        <source>Update Error: transfer bytes number error!</source>
        <translation>Errore di aggiornamento: numero di byte trasferiti errato!</translation>
    </message>
    <message>
        <source>Update stopped: nothing was sent to the device.</source>
        <translation>Aggiornamento interrotto: non è stato inviato nulla al dispositivo.</translation>
    </message>
    <message>
        <source>Update stopped: the device was left in the middle of an update and needs a new update.</source>
        <translation>Aggiornamento interrotto: la scrittura si è fermata a metà. Tieni collegato il dispositivo e riavvia l’aggiornamento.</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 è per regolatori %2; il regolatore collegato è un %3. Aggiornare comunque?</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 è per schede di programmazione %2; il regolatore collegato è un %3. Aggiornare comunque?</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected program card is a %3. Update anyway?</source>
        <translation>%1 è per regolatori %2; la scheda di programmazione collegata è una %3. Aggiornare comunque?</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected program card is a %3. Update anyway?</source>
        <translation>%1 è per schede di programmazione %2; la scheda di programmazione collegata è una %3. Aggiornare comunque?</translation>
    </message>
</context>
</TS>
