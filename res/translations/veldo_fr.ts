<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Dravolen Racing VELDO USB Link</source>
        <translation>À propos de Dravolen Racing VELDO USB Link</translation>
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
        <translation>Test de connexion</translation>
    </message>
    <message>
        <source>Connection check report</source>
        <translation>Rapport du test de connexion</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
</context>
<context>
    <name>CDravolen_SetupDlg</name>
    <message>
        <source>A firmware update is running. Please wait until it has ended before closing the program.</source>
        <translation>Une mise à jour du firmware est en cours. Veuillez attendre qu’elle soit terminée avant de fermer le programme.</translation>
    </message>
    <message>
        <source>The connection check is not available while an update runs.</source>
        <translation>Le test de connexion n’est pas disponible pendant une mise à jour.</translation>
    </message>
    <message>
        <source>Select a device: ESC or Program Card</source>
        <translation>Choisir un appareil&#xa0;: variateur ou carte de programmation</translation>
    </message>
    <message>
        <source>Device connection status</source>
        <translation>État de connexion des appareils</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>Shows the user support page</source>
        <translation>Affiche la page d’assistance</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Shows the firmware update page</source>
        <translation>Affiche la page de mise à jour du firmware</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>Open Firmware &amp;Folder…</source>
        <translation>Ouvrir le &amp;dossier du firmware…</translation>
    </message>
    <message>
        <source>&amp;Import Settings</source>
        <translation>&amp;Importer les réglages</translation>
    </message>
    <message>
        <source>&amp;Export Settings</source>
        <translation>&amp;Exporter les réglages</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Appareil</translation>
    </message>
    <message>
        <source>&amp;Esc</source>
        <translation>&amp;Variateur</translation>
    </message>
    <message>
        <source>&amp;Program Card</source>
        <translation>&amp;Carte de programmation</translation>
    </message>
    <message>
        <source>&amp;Fix Mode</source>
        <translation>Mode &amp;réparation</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <source>&amp;Connection check…</source>
        <translation>Test de &amp;connexion…</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>There is no firmware folder of your own: HOME is not set.</source>
        <translation>Votre propre dossier de firmware est introuvable&#xa0;: la variable d’environnement HOME n’est pas définie.</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;: %2</source>
        <translation>Impossible de créer le dossier «&#x202f;%1&#x202f;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>Your firmware folder could not be shown in a file manager. You will find it here:

%1</source>
        <translation>Votre dossier de firmware n’a pas pu être affiché dans un gestionnaire de fichiers. Vous le trouverez ici&#xa0;:

%1</translation>
    </message>
    <message>
        <source>Do not unplug</source>
        <translation>Ne pas débrancher</translation>
    </message>
    <message>
        <source>Keep the device connected until Finished is shown.</source>
        <translation>Laissez l’appareil branché jusqu’à l’affichage de «&#x202f;Terminé&#x202f;».</translation>
    </message>
    <message>
        <source>Checking · do not unplug</source>
        <translation>Contrôle · ne pas débrancher</translation>
    </message>
    <message>
        <source>Checking the update. Keep the device connected until Finished is shown.</source>
        <translation>Vérification de la mise à jour. Laissez l’appareil branché jusqu’à l’affichage de «&#x202f;Terminé&#x202f;».</translation>
    </message>
    <message>
        <source>Simulated USB Link (practice): no real port is used. End the practice in the Device menu.</source>
        <translation>USB Link simulé (entraînement)&#xa0;: aucun vrai port n’est utilisé. Terminez l’entraînement dans le menu «&#x202f;Appareil&#x202f;».</translation>
    </message>
    <message>
        <source>Practice with a simulated device: the window uses no real port, and the connection check opens none while the practice runs. End the practice in the Device menu to check the USB Link.</source>
        <translation>Entraînement avec un appareil simulé&#xa0;: la fenêtre n’utilise aucun vrai port, et le test de connexion n’en ouvre aucun pendant l’entraînement. Terminez l’entraînement dans le menu «&#x202f;Appareil&#x202f;» pour tester l’USB Link.</translation>
    </message>
    <message>
        <source>Practice with a &amp;simulated ESC</source>
        <translation>S’entraîner avec un variateur &amp;simulé</translation>
    </message>
    <message>
        <source>Practice with a simulated program &amp;card</source>
        <translation>S’entraîner avec une carte de programmation si&amp;mulée</translation>
    </message>
    <message>
        <source>&amp;Let the next practice update fail</source>
        <translation>Faire échouer la prochaine mise à jour d’&amp;entraînement</translation>
    </message>
    <message>
        <source>Save a &amp;Report…</source>
        <translation>Enregistrer un &amp;rapport…</translation>
    </message>
    <message>
        <source>USB Link on %1</source>
        <translation>USB Link sur %1</translation>
    </message>
    <message>
        <source>This window uses the USB Link on %1.</source>
        <translation>Cette fenêtre utilise l’USB Link sur %1.</translation>
    </message>
    <message>
        <source>This window uses no port at the moment.</source>
        <translation>Cette fenêtre n’utilise aucun port pour l’instant.</translation>
    </message>
    <message>
        <source>This window uses only the port %1 (--port).</source>
        <translation>Cette fenêtre n’utilise que le port %1 (--port).</translation>
    </message>
    <message>
        <source>The practice cannot start or end while an update runs. Please wait until it has ended.</source>
        <translation>L’entraînement ne peut ni commencer ni se terminer pendant une mise à jour. Veuillez attendre qu’elle soit terminée.</translation>
    </message>
    <message>
        <source>The simulated device could not be started: %1</source>
        <translation>L’appareil simulé n’a pas pu être démarré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Simulated ESC (practice): no real device</source>
        <translation>Variateur simulé (entraînement)&#xa0;: pas un vrai appareil</translation>
    </message>
    <message>
        <source>Simulated program card (practice): no real device</source>
        <translation>Carte de programmation simulée (entraînement)&#xa0;: pas un vrai appareil</translation>
    </message>
    <message>
        <source> (simulated)</source>
        <translation> (simulé)</translation>
    </message>
    <message>
        <source>Save a Report</source>
        <translation>Enregistrer un rapport</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Fichiers texte (*.txt)</translation>
    </message>
    <message>
        <source>A report cannot be made while an update runs. Please wait until it has ended.</source>
        <translation>Impossible de créer un rapport pendant une mise à jour. Veuillez attendre qu’elle soit terminée.</translation>
    </message>
    <message>
        <source>The report could not be saved as &quot;%1&quot;: %2

Please choose another folder.</source>
        <translation>Le rapport n’a pas pu être enregistré sous «&#x202f;%1&#x202f;»&#xa0;: %2

Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>%1 Time left: %2</source>
        <extracomment>%1 is a sentence of the progress display&apos;s description, %2 the time left as minutes:seconds (0:09).</extracomment>
        <translation>%1 Temps restant&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>CFirmwareUpdate</name>
    <message>
        <source>[...] (the file is longer than %1 KiB; the rest is not shown)</source>
        <translation>[…] (le fichier dépasse %1 Kio&#x202f;; la suite n’est pas affichée)</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ESC firmware</source>
        <translation>Firmware du variateur</translation>
    </message>
    <message>
        <source>Program card firmware</source>
        <translation>Firmware de la carte de programmation</translation>
    </message>
    <message>
        <source>Firmware information</source>
        <translation>Informations sur le firmware</translation>
    </message>
    <message>
        <source>ESC</source>
        <translation>variateur</translation>
    </message>
    <message>
        <source>Program card</source>
        <translation>carte de programmation</translation>
    </message>
    <message>
        <source>Now Firmware (%1)</source>
        <translation>Firmware actuel (%1)</translation>
    </message>
    <message>
        <source>Change Firmware (%1)</source>
        <translation>Nouveau firmware (%1)</translation>
    </message>
    <message>
        <source>%1 update progress</source>
        <translation>Progression de la mise à jour (%1)</translation>
    </message>
    <message>
        <source>%1 update result</source>
        <translation>Résultat de la mise à jour (%1)</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Now Firmware</source>
        <translation>Firmware actuel</translation>
    </message>
    <message>
        <source>Change Firmware</source>
        <translation>Nouveau firmware</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation>Impossible de lire le fichier «&#x202f;%1&#x202f;».</translation>
    </message>
    <message>
        <source>Please select ESC Firmware version!</source>
        <translation>Veuillez choisir une version de firmware pour le variateur&#x202f;!</translation>
    </message>
    <message>
        <source>Please select Program Card Firmware version!</source>
        <translation>Veuillez choisir une version de firmware pour la carte de programmation&#x202f;!</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>ESC section</comment>
        <translation>Écrire le firmware dans le %1</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>program card section</comment>
        <translation>Écrire le firmware dans la %1</translation>
    </message>
</context>
<context>
    <name>CUserSupport</name>
    <message>
        <source>Dravolen Racing homepage</source>
        <translation>Site de Dravolen Racing</translation>
    </message>
    <message>
        <source>Dravolen Racing user support</source>
        <translation>Assistance Dravolen Racing</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>Keep your VELDO up to date</source>
        <translation>Gardez votre VELDO à jour</translation>
    </message>
    <message>
        <source>Thank you for racing with VELDO. New firmware brings your speed controller and program card the latest features and fixes.</source>
        <translation>Merci de rouler avec VELDO. Un nouveau firmware apporte à votre variateur et à votre carte de programmation les dernières fonctions et corrections.</translation>
    </message>
    <message>
        <source>Connect the ESC or the program card to the USB Link.</source>
        <translation>Branchez le variateur ou la carte de programmation sur l’USB Link.</translation>
    </message>
    <message>
        <source>Choose the device in the Device menu: its lamp lights up.</source>
        <translation>Choisissez l’appareil dans le menu «&#x202f;Appareil&#x202f;»&#xa0;: son voyant s’allume.</translation>
    </message>
    <message>
        <source>Open Firmware, pick a file and click firmware save.</source>
        <translation>Ouvrez la page «&#x202f;Firmware&#x202f;», choisissez un fichier et cliquez sur la zone d’écriture du firmware.</translation>
    </message>
    <message>
        <source>Keep the device connected until the display reads Finished.</source>
        <translation>Laissez l’appareil branché jusqu’à l’affichage de «&#x202f;Terminé&#x202f;».</translation>
    </message>
    <message>
        <source>Click a product on the right to open its page, or visit our home page for manuals, set-up guides and news.</source>
        <translation>Cliquez sur un produit à droite pour ouvrir sa page, ou visitez notre site&#xa0;: vous y trouverez notices, guides de réglage et nouveautés.</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>no driver took it as a serial port</source>
        <translation>Aucun pilote ne l’a pris comme port série</translation>
    </message>
    <message>
        <source>the driver &quot;%1&quot; has claimed it</source>
        <translation>Le pilote «&#x202f;%1&#x202f;» l’a pris</translation>
    </message>
    <message>
        <source>the USB Link (USB %1) is plugged in but has no serial port: %2. A Braille display service (brltty) does this with this adapter&apos;s chip: remove it (sudo apt remove brltty) or stop it, then unplug the USB Link and plug it in again.</source>
        <translation>L’USB Link (USB %1) est branché mais n’a pas de port série&#xa0;: %2. C’est le fait d’un service pour plages braille (brltty) qui prend la puce de cet adaptateur&#xa0;: supprimez-le (sudo apt remove brltty) ou arrêtez-le, puis débranchez l’USB Link et rebranchez-le.</translation>
    </message>
    <message>
        <source>The USB Link can be used (%1).</source>
        <translation>L’USB Link est prêt (%1).</translation>
    </message>
    <message>
        <source>The USB Link cannot be used: why is said below.</source>
        <translation>L’USB Link ne peut pas être utilisé&#xa0;: la raison est indiquée ci-dessous.</translation>
    </message>
    <message>
        <source>A USB Link is plugged in, but it has no serial port: why is said below.</source>
        <translation>Un USB Link est branché mais n’a pas de port série&#xa0;: la raison est indiquée ci-dessous.</translation>
    </message>
    <message>
        <source>No USB Link was found: the serial ports could not be listed.</source>
        <translation>Aucun USB Link trouvé&#xa0;: la liste des ports série n’a pas pu être établie.</translation>
    </message>
    <message>
        <source>No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again.</source>
        <translation>Aucun USB Link n’est branché. Branchez-le (ou débranchez-le et rebranchez-le) et relancez le test.</translation>
    </message>
    <message>
        <source>yes, this program has the link open on it</source>
        <translation>oui, ce programme l’a ouvert pour l’USB Link</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>no, %1</source>
        <translation>non, %1</translation>
    </message>
    <message>
        <source>USB Links without a serial port: %1</source>
        <translation>USB Link sans port série&#xa0;: %1</translation>
    </message>
    <message>
        <source>User: %1 (uid %2)</source>
        <translation>Utilisateur&#xa0;: %1 (uid %2)</translation>
    </message>
    <message>
        <source>%1 (primary)</source>
        <translation>%1 (groupe principal)</translation>
    </message>
    <message>
        <source>Groups: %1</source>
        <translation>Groupes&#xa0;: %1</translation>
    </message>
    <message>
        <source>Udev rule %1: %2</source>
        <translation>Règle udev %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>installed as %1</source>
        <translation>installée sous %1</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>non installée</translation>
    </message>
    <message>
        <source> (it does not matter for root, who may open every port)</source>
        <translation> (sans effet pour root, qui peut ouvrir tous les ports)</translation>
    </message>
    <message>
        <source>running, process %1</source>
        <translation>en cours d’exécution, processus %1</translation>
    </message>
    <message>
        <source>not running</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>VELDO USB Link connection check</source>
        <translation>Test de connexion du VELDO USB Link</translation>
    </message>
    <message>
        <source>The serial ports could not be listed: %1</source>
        <translation>La liste des ports série n’a pas pu être établie&#xa0;: %1</translation>
    </message>
    <message>
        <source>Ports with the USB Link&apos;s ids: %1</source>
        <translation>Ports aux identifiants de l’USB Link&#xa0;: %1</translation>
    </message>
    <message>
        <source>opens: %1</source>
        <translation>s’ouvre&#xa0;: %1</translation>
    </message>
    <message>
        <source>Other serial ports: %1 (veldo-link ports lists them)</source>
        <translation>Autres ports série&#xa0;: %1 (veldo-link ports les énumère)</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>processus %1 (%2)</translation>
    </message>
    <message>
        <source>cannot open %1: </source>
        <translation>impossible d’ouvrir %1&#xa0;: </translation>
    </message>
    <message>
        <source>no such device (was the USB Link unplugged?)</source>
        <translation>Cet appareil n’existe pas (l’USB Link a-t-il été débranché&#x202f;?)</translation>
    </message>
    <message>
        <source>add your user to the port&apos;s group &quot;%1&quot; (sudo usermod -aG %1 $USER, then log out and in again)</source>
        <translation>ajoutez votre utilisateur au groupe «&#x202f;%1&#x202f;» du port (sudo usermod -aG %1 $USER, puis fermez la session et rouvrez-la)</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, and only root may open it.</source>
        <translation>Accès refusé. Ce n’est pas un appareil USB, et seul root peut l’ouvrir.</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, so the udev rule does not apply: %1.</source>
        <translation>Accès refusé. Ce n’est pas un appareil USB, la règle udev ne s’applique donc pas&#x202f;; %1.</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README); then unplug the USB Link and plug it in again.</source>
        <translation>Accès refusé. Installez la règle udev %1 (elle donne l’USB Link à l’utilisateur connecté&#x202f;; voir le README), puis débranchez l’USB Link et rebranchez-le.</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README), or %2; then unplug the USB Link and plug it in again.</source>
        <translation>Accès refusé. Installez la règle udev %1 (elle donne l’USB Link à l’utilisateur connecté&#x202f;; voir le README) ou %2&#x202f;; puis débranchez l’USB Link et rebranchez-le.</translation>
    </message>
    <message>
        <source>it is in use by another program. Close that program and try again.</source>
        <translation>Un autre programme l’utilise. Fermez ce programme et réessayez.</translation>
    </message>
    <message>
        <source>it is in use by %1. Close that program and try again.</source>
        <translation>%1 l’utilise. Fermez ce programme et réessayez.</translation>
    </message>
    <message>
        <source>it is not a serial port.</source>
        <translation>Ce n’est pas un port série.</translation>
    </message>
    <message>
        <source>no such port (was the USB Link unplugged?)</source>
        <translation>Ce port n’existe pas (l’USB Link a-t-il été débranché&#x202f;?)</translation>
    </message>
    <message>
        <source>access denied.</source>
        <translation>Accès refusé.</translation>
    </message>
    <message>
        <source>Windows error %1.</source>
        <translation>Erreur Windows %1.</translation>
    </message>
    <message>
        <source>%1 echoed a byte other than the one sent, so it is taken for another board with the same USB bridge, not a USB Link; it is left alone for %2 s more.</source>
        <translation>%1 a renvoyé un autre octet que celui envoyé. Il est donc pris pour une autre carte avec le même pont USB, et non pour un USB Link, et ne sera plus ouvert pendant %2 s.</translation>
    </message>
    <message>
        <source>ModemManager (probes serial ports)</source>
        <translation>ModemManager (interroge les ports série)</translation>
    </message>
    <message>
        <source>Braille display driver brltty (claims this adapter&apos;s chip)</source>
        <translation>Pilote de plage braille brltty (prend la puce de cet adaptateur)</translation>
    </message>
    <message>
        <source>log in at the computer itself</source>
        <translation>ouvrez une session directement sur l’ordinateur</translation>
    </message>
    <message>
        <source>permission denied. The udev rule %1 is installed, but it gives the USB Link only to the user logged in at this computer&apos;s own screen and keyboard (not to a remote or background login): %2. If the rule was installed after the USB Link was plugged in, unplug it and plug it in again.</source>
        <translation>Accès refusé. La règle udev %1 est installée, mais elle ne donne l’USB Link qu’à l’utilisateur connecté à l’écran et au clavier de cet ordinateur (pas à une session à distance ou en arrière-plan)&#xa0;: %2. Si la règle a été installée après le branchement de l’USB Link, débranchez-le et rebranchez-le.</translation>
    </message>
    <message>
        <source>%1, or %2</source>
        <translation>%1, ou %2</translation>
    </message>
    <message>
        <source>driver: %1</source>
        <translation>pilote&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>FirmwareFolderDrop</name>
    <message>
        <source>&quot;%1&quot; was not added: there is no firmware folder of your own (HOME is not set).</source>
        <translation>«&#x202f;%1&#x202f;» n’a pas été ajouté&#xa0;: votre propre dossier de firmware est introuvable (la variable d’environnement HOME n’est pas définie).</translation>
    </message>
    <message>
        <source>Your firmware folder already holds a different &quot;%1&quot;. Replace it with the dropped file?</source>
        <translation>Votre dossier de firmware contient déjà un autre fichier «&#x202f;%1&#x202f;». Le remplacer par le fichier déposé&#x202f;?</translation>
    </message>
    <message>
        <source>%1
&quot;%2&quot; was not added to your firmware folder: %3</source>
        <translation>%1
«&#x202f;%2&#x202f;» n’a pas été ajouté à votre dossier de firmware&#xa0;: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be copied to &quot;%2&quot;: %3</source>
        <translation>«&#x202f;%1&#x202f;» n’a pas pu être copié dans «&#x202f;%2&#x202f;»&#xa0;: %3</translation>
    </message>
    <message>
        <source>The dropped file cannot be read.</source>
        <translation>Le fichier déposé ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The dropped file is empty.</source>
        <translation>Le fichier déposé est vide.</translation>
    </message>
    <message>
        <source>The dropped file looks damaged.</source>
        <translation>Le fichier déposé semble endommagé.</translation>
    </message>
    <message>
        <source>The dropped file is not a valid firmware file.</source>
        <translation>Le fichier déposé n’est pas un fichier de firmware valide.</translation>
    </message>
</context>
<context>
    <name>LampNames</name>
    <message>
        <source>ESC Connected</source>
        <translation>Variateur connecté</translation>
    </message>
    <message>
        <source>Program Card Connected</source>
        <translation>Carte de programmation connectée</translation>
    </message>
    <message>
        <source>USB Connected</source>
        <translation>USB connecté</translation>
    </message>
    <message>
        <source>%1: on</source>
        <translation>%1&#xa0;: allumé</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1&#xa0;: éteint</translation>
    </message>
</context>
<context>
    <name>PracticeMessageBoxes</name>
    <message>
        <source>%1 (practice with a simulated device)</source>
        <translation>%1 (entraînement avec un appareil simulé)</translation>
    </message>
</context>
<context>
    <name>UpdateMessages</name>
    <message>
        <source>%1 looks damaged: %2. Update anyway?</source>
        <translation>%1 semble endommagé&#xa0;: %2. Lancer la mise à jour quand même&#x202f;?</translation>
    </message>
    <message>
        <source>USB Connection Error!</source>
        <translation>Erreur de connexion USB&#x202f;!</translation>
    </message>
    <message>
        <source>ESC Connection Error!</source>
        <translation>Erreur de connexion au variateur&#x202f;!</translation>
    </message>
    <message>
        <source>Program Card Connection Error!</source>
        <translation>Erreur de connexion à la carte de programmation&#x202f;!</translation>
    </message>
    <message>
        <source>Read File Error!</source>
        <translation>Erreur de lecture du fichier&#x202f;!</translation>
    </message>
    <message>
        <source>The file is empty!</source>
        <translation>Le fichier est vide&#x202f;!</translation>
    </message>
    <message>
        <source>Update Error: Update file format error!</source>
        <translation>Erreur de mise à jour&#xa0;: le format du fichier de firmware est incorrect&#x202f;!</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd6, TX Timeover!</source>
        <translation>Erreur de mise à jour&#xa0;: TX=0xd6, l’appareil ne répond pas (délai dépassé)&#x202f;!</translation>
    </message>
    <message>
        <source>Update Error: TX=0x39, TX Timeover!</source>
        <translation>Erreur de mise à jour&#xa0;: TX=0x39, l’appareil ne répond pas (délai dépassé)&#x202f;!</translation>
    </message>
    <message>
        <source>Update Error: TX=0x31, TX Timeover!</source>
        <translation>Erreur de mise à jour&#xa0;: TX=0x31, l’appareil ne répond pas (délai dépassé)&#x202f;!</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd7, TX Timeover!</source>
        <translation>Erreur de mise à jour&#xa0;: TX=0xd7, l’appareil ne répond pas (délai dépassé)&#x202f;!</translation>
    </message>
    <message>
        <source>Update Error: Data transfer error!</source>
        <translation>Erreur de mise à jour&#xa0;: erreur lors du transfert des données&#x202f;!</translation>
    </message>
    <message>
        <source>Update Error: Data transfer no ack!</source>
        <translation>Erreur de mise à jour&#xa0;: pas d’accusé de réception lors du transfert&#x202f;!</translation>
    </message>
    <message>
        <source>Update Error: transfer bytes number error!</source>
        <translation>Erreur de mise à jour&#xa0;: le nombre d’octets transférés est incorrect&#x202f;!</translation>
    </message>
    <message>
        <source>Update stopped: nothing was sent to the device.</source>
        <translation>Mise à jour interrompue&#xa0;: rien n’a été envoyé à l’appareil.</translation>
    </message>
    <message>
        <source>Update stopped: the device was left in the middle of an update and needs a new update.</source>
        <translation>Mise à jour interrompue&#xa0;: l’écriture s’est arrêtée en cours de route. Laissez l’appareil branché et relancez la mise à jour.</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 est prévu pour les variateurs %2&#x202f;; le variateur connecté est un %3. Lancer la mise à jour quand même&#x202f;?</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 est prévu pour les cartes de programmation %2&#x202f;; le variateur connecté est un %3. Lancer la mise à jour quand même&#x202f;?</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected program card is a %3. Update anyway?</source>
        <translation>%1 est prévu pour les variateurs %2&#x202f;; la carte de programmation connectée est une %3. Lancer la mise à jour quand même&#x202f;?</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected program card is a %3. Update anyway?</source>
        <translation>%1 est prévu pour les cartes de programmation %2&#x202f;; la carte de programmation connectée est une %3. Lancer la mise à jour quand même&#x202f;?</translation>
    </message>
</context>
</TS>
