<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Dravolen Racing VELDO USB Link</source>
        <translation>Acerca de Dravolen Racing VELDO USB Link</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CConnectionCheckDlg</name>
    <message>
        <source>Connection check</source>
        <translation>Prueba de conexión</translation>
    </message>
    <message>
        <source>Connection check report</source>
        <translation>Informe de la prueba de conexión</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
</context>
<context>
    <name>CDravolen_SetupDlg</name>
    <message>
        <source>A firmware update is running. Please wait until it has ended before closing the program.</source>
        <translation>Hay una actualización de firmware en curso. Espere a que termine antes de cerrar el programa.</translation>
    </message>
    <message>
        <source>The connection check is not available while an update runs.</source>
        <translation>La prueba de conexión no está disponible durante una actualización.</translation>
    </message>
    <message>
        <source>Select a device: ESC or Program Card</source>
        <translation>Elegir dispositivo: variador o tarjeta de programación</translation>
    </message>
    <message>
        <source>Device connection status</source>
        <translation>Estado de conexión de los dispositivos</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Shows the user support page</source>
        <translation>Muestra la página de soporte</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Shows the firmware update page</source>
        <translation>Muestra la página de actualización del firmware</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>Open Firmware &amp;Folder…</source>
        <translation>Abrir carpeta de &amp;firmware…</translation>
    </message>
    <message>
        <source>&amp;Import Settings</source>
        <translation>&amp;Importar ajustes</translation>
    </message>
    <message>
        <source>&amp;Export Settings</source>
        <translation>&amp;Exportar ajustes</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Dispositivo</translation>
    </message>
    <message>
        <source>&amp;Esc</source>
        <translation>&amp;Variador</translation>
    </message>
    <message>
        <source>&amp;Program Card</source>
        <translation>&amp;Tarjeta de programación</translation>
    </message>
    <message>
        <source>&amp;Fix Mode</source>
        <translation>Modo &amp;reparación</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Connection check…</source>
        <translation>Prueba de &amp;conexión…</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>There is no firmware folder of your own: HOME is not set.</source>
        <translation>No se encuentra su propia carpeta de firmware: la variable de entorno HOME no está definida.</translation>
    </message>
    <message>
        <source>Cannot create the folder &quot;%1&quot;: %2</source>
        <translation>No se puede crear la carpeta «%1»: %2</translation>
    </message>
    <message>
        <source>Your firmware folder could not be shown in a file manager. You will find it here:

%1</source>
        <translation>No se pudo mostrar su carpeta de firmware en un gestor de archivos. La encontrará aquí:

%1</translation>
    </message>
    <message>
        <source>Do not unplug</source>
        <translation>No desconectar</translation>
    </message>
    <message>
        <source>Keep the device connected until Finished is shown.</source>
        <translation>Mantenga el dispositivo conectado hasta que se muestre «Terminado».</translation>
    </message>
    <message>
        <source>Checking · do not unplug</source>
        <translation>Revisando · no desconectar</translation>
    </message>
    <message>
        <source>Checking the update. Keep the device connected until Finished is shown.</source>
        <translation>Comprobando la actualización. Mantenga el dispositivo conectado hasta que se muestre «Terminado».</translation>
    </message>
    <message>
        <source>Simulated USB Link (practice): no real port is used. End the practice in the Device menu.</source>
        <translation>USB Link simulado (práctica): no se usa ningún puerto real. Termine la práctica en el menú «Dispositivo».</translation>
    </message>
    <message>
        <source>Practice with a simulated device: the window uses no real port, and the connection check opens none while the practice runs. End the practice in the Device menu to check the USB Link.</source>
        <translation>Práctica con un dispositivo simulado: la ventana no usa ningún puerto real y la prueba de conexión no abre ninguno mientras dura la práctica. Termine la práctica en el menú «Dispositivo» para comprobar el USB Link.</translation>
    </message>
    <message>
        <source>Practice with a &amp;simulated ESC</source>
        <translation>Practicar con un variador &amp;simulado</translation>
    </message>
    <message>
        <source>Practice with a simulated program &amp;card</source>
        <translation>Practicar con una tarjeta de programación si&amp;mulada</translation>
    </message>
    <message>
        <source>&amp;Let the next practice update fail</source>
        <translation>Hacer &amp;fallar la próxima actualización de práctica</translation>
    </message>
    <message>
        <source>Save a &amp;Report…</source>
        <translation>Guardar un &amp;informe…</translation>
    </message>
    <message>
        <source>USB Link on %1</source>
        <translation>USB Link en %1</translation>
    </message>
    <message>
        <source>This window uses the USB Link on %1.</source>
        <translation>Esta ventana usa el USB Link en %1.</translation>
    </message>
    <message>
        <source>This window uses no port at the moment.</source>
        <translation>Esta ventana no usa ningún puerto por ahora.</translation>
    </message>
    <message>
        <source>This window uses only the port %1 (--port).</source>
        <translation>Esta ventana solo usa el puerto %1 (--port).</translation>
    </message>
    <message>
        <source>The practice cannot start or end while an update runs. Please wait until it has ended.</source>
        <translation>La práctica no puede empezar ni terminar mientras se ejecuta una actualización. Espere a que termine.</translation>
    </message>
    <message>
        <source>The simulated device could not be started: %1</source>
        <translation>No se pudo iniciar el dispositivo simulado: %1</translation>
    </message>
    <message>
        <source>Simulated ESC (practice): no real device</source>
        <translation>Variador simulado (práctica): no es un dispositivo real</translation>
    </message>
    <message>
        <source>Simulated program card (practice): no real device</source>
        <translation>Tarjeta de programación simulada (práctica): no es un dispositivo real</translation>
    </message>
    <message>
        <source> (simulated)</source>
        <translation> (simulado)</translation>
    </message>
    <message>
        <source>Save a Report</source>
        <translation>Guardar un informe</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Archivos de texto (*.txt)</translation>
    </message>
    <message>
        <source>A report cannot be made while an update runs. Please wait until it has ended.</source>
        <translation>No se puede crear un informe mientras se ejecuta una actualización. Espere a que termine.</translation>
    </message>
    <message>
        <source>The report could not be saved as &quot;%1&quot;: %2

Please choose another folder.</source>
        <translation>No se pudo guardar el informe como «%1»: %2

Elija otra carpeta.</translation>
    </message>
    <message>
        <source>%1 Time left: %2</source>
        <extracomment>%1 is a sentence of the progress display&apos;s description, %2 the time left as minutes:seconds (0:09).</extracomment>
        <translation>%1 Tiempo restante: %2</translation>
    </message>
</context>
<context>
    <name>CFirmwareUpdate</name>
    <message>
        <source>[...] (the file is longer than %1 KiB; the rest is not shown)</source>
        <translation>[…] (el archivo supera %1 KiB; el resto no se muestra)</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>ESC firmware</source>
        <translation>Firmware del variador</translation>
    </message>
    <message>
        <source>Program card firmware</source>
        <translation>Firmware de la tarjeta de programación</translation>
    </message>
    <message>
        <source>Firmware information</source>
        <translation>Información del firmware</translation>
    </message>
    <message>
        <source>ESC</source>
        <translation>variador</translation>
    </message>
    <message>
        <source>Program card</source>
        <translation>tarjeta de programación</translation>
    </message>
    <message>
        <source>Now Firmware (%1)</source>
        <translation>Firmware actual (%1)</translation>
    </message>
    <message>
        <source>Change Firmware (%1)</source>
        <translation>Firmware nuevo (%1)</translation>
    </message>
    <message>
        <source>%1 update progress</source>
        <translation>Progreso de la actualización (%1)</translation>
    </message>
    <message>
        <source>%1 update result</source>
        <translation>Resultado de la actualización (%1)</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallido</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Now Firmware</source>
        <translation>Firmware actual</translation>
    </message>
    <message>
        <source>Change Firmware</source>
        <translation>Firmware nuevo</translation>
    </message>
    <message>
        <source>Cannot read the file &quot;%1&quot;.</source>
        <translation>No se puede leer el archivo «%1».</translation>
    </message>
    <message>
        <source>Please select ESC Firmware version!</source>
        <translation>¡Elija una versión de firmware para el variador!</translation>
    </message>
    <message>
        <source>Please select Program Card Firmware version!</source>
        <translation>¡Elija una versión de firmware para la tarjeta de programación!</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>ESC section</comment>
        <translation>Grabar el firmware en el %1</translation>
    </message>
    <message>
        <source>%1 firmware save</source>
        <comment>program card section</comment>
        <translation>Grabar el firmware en la %1</translation>
    </message>
</context>
<context>
    <name>CUserSupport</name>
    <message>
        <source>Dravolen Racing homepage</source>
        <translation>Web de Dravolen Racing</translation>
    </message>
    <message>
        <source>Dravolen Racing user support</source>
        <translation>Soporte de Dravolen Racing</translation>
    </message>
    <message>
        <source>User Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Keep your VELDO up to date</source>
        <translation>Mantenga su VELDO al día</translation>
    </message>
    <message>
        <source>Thank you for racing with VELDO. New firmware brings your speed controller and program card the latest features and fixes.</source>
        <translation>Gracias por correr con VELDO. El firmware nuevo lleva a su variador y a su tarjeta de programación las últimas funciones y correcciones.</translation>
    </message>
    <message>
        <source>Connect the ESC or the program card to the USB Link.</source>
        <translation>Conecte el variador o la tarjeta de programación al USB Link.</translation>
    </message>
    <message>
        <source>Choose the device in the Device menu: its lamp lights up.</source>
        <translation>Elija el dispositivo en el menú «Dispositivo»: se enciende su piloto.</translation>
    </message>
    <message>
        <source>Open Firmware, pick a file and click firmware save.</source>
        <translation>Abra la página «Firmware», elija un archivo y haga clic en la zona de grabación del firmware.</translation>
    </message>
    <message>
        <source>Keep the device connected until the display reads Finished.</source>
        <translation>Mantenga el dispositivo conectado hasta que se muestre «Terminado».</translation>
    </message>
    <message>
        <source>Click a product on the right to open its page, or visit our home page for manuals, set-up guides and news.</source>
        <translation>Haga clic en un producto a la derecha para abrir su página, o visite nuestra web: allí encontrará manuales, guías de ajuste y novedades.</translation>
    </message>
</context>
<context>
    <name>ConnectionCheck</name>
    <message>
        <source>no driver took it as a serial port</source>
        <translation>ningún controlador lo tomó como puerto serie</translation>
    </message>
    <message>
        <source>the driver &quot;%1&quot; has claimed it</source>
        <translation>el controlador «%1» lo ha ocupado</translation>
    </message>
    <message>
        <source>the USB Link (USB %1) is plugged in but has no serial port: %2. A Braille display service (brltty) does this with this adapter&apos;s chip: remove it (sudo apt remove brltty) or stop it, then unplug the USB Link and plug it in again.</source>
        <translation>El USB Link (USB %1) está conectado, pero no tiene puerto serie: %2. Lo causa un servicio para líneas braille (brltty) que ocupa el chip de este adaptador: desinstálelo (sudo apt remove brltty) o deténgalo; después desconecte el USB Link y vuelva a conectarlo.</translation>
    </message>
    <message>
        <source>The USB Link can be used (%1).</source>
        <translation>El USB Link está listo (%1).</translation>
    </message>
    <message>
        <source>The USB Link cannot be used: why is said below.</source>
        <translation>El USB Link no se puede usar: el motivo se indica abajo.</translation>
    </message>
    <message>
        <source>A USB Link is plugged in, but it has no serial port: why is said below.</source>
        <translation>Hay un USB Link conectado, pero no tiene puerto serie: el motivo se indica abajo.</translation>
    </message>
    <message>
        <source>No USB Link was found: the serial ports could not be listed.</source>
        <translation>No se encontró ningún USB Link: no se pudieron listar los puertos serie.</translation>
    </message>
    <message>
        <source>No USB Link is plugged in. Plug it in (or unplug it and plug it in again) and check again.</source>
        <translation>No hay ningún USB Link conectado. Conéctelo (o desconéctelo y vuelva a conectarlo) y repita la prueba.</translation>
    </message>
    <message>
        <source>yes, this program has the link open on it</source>
        <translation>sí, este programa lo tiene abierto para el USB Link</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>sí</translation>
    </message>
    <message>
        <source>no, %1</source>
        <translation>no, %1</translation>
    </message>
    <message>
        <source>USB Links without a serial port: %1</source>
        <translation>USB Link sin puerto serie: %1</translation>
    </message>
    <message>
        <source>User: %1 (uid %2)</source>
        <translation>Usuario: %1 (uid %2)</translation>
    </message>
    <message>
        <source>%1 (primary)</source>
        <translation>%1 (grupo principal)</translation>
    </message>
    <message>
        <source>Groups: %1</source>
        <translation>Grupos: %1</translation>
    </message>
    <message>
        <source>Udev rule %1: %2</source>
        <translation>Regla udev %1: %2</translation>
    </message>
    <message>
        <source>installed as %1</source>
        <translation>instalada como %1</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>no instalada</translation>
    </message>
    <message>
        <source> (it does not matter for root, who may open every port)</source>
        <translation> (no afecta a root, que puede abrir cualquier puerto)</translation>
    </message>
    <message>
        <source>running, process %1</source>
        <translation>en ejecución, proceso %1</translation>
    </message>
    <message>
        <source>not running</source>
        <translation>detenido</translation>
    </message>
    <message>
        <source>VELDO USB Link connection check</source>
        <translation>Prueba de conexión del VELDO USB Link</translation>
    </message>
    <message>
        <source>The serial ports could not be listed: %1</source>
        <translation>No se pudieron listar los puertos serie: %1</translation>
    </message>
    <message>
        <source>Ports with the USB Link&apos;s ids: %1</source>
        <translation>Puertos con los identificadores del USB Link: %1</translation>
    </message>
    <message>
        <source>opens: %1</source>
        <translation>se abre: %1</translation>
    </message>
    <message>
        <source>Other serial ports: %1 (veldo-link ports lists them)</source>
        <translation>Otros puertos serie: %1 (veldo-link ports los lista)</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>proceso %1 (%2)</translation>
    </message>
    <message>
        <source>cannot open %1: </source>
        <translation>no se puede abrir %1: </translation>
    </message>
    <message>
        <source>no such device (was the USB Link unplugged?)</source>
        <translation>el dispositivo no existe (¿se desconectó el USB Link?)</translation>
    </message>
    <message>
        <source>add your user to the port&apos;s group &quot;%1&quot; (sudo usermod -aG %1 $USER, then log out and in again)</source>
        <translation>añada su usuario al grupo «%1» del puerto (sudo usermod -aG %1 $USER; después cierre la sesión y vuelva a iniciarla)</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, and only root may open it.</source>
        <translation>permiso denegado. No es un dispositivo USB y solo root puede abrirlo.</translation>
    </message>
    <message>
        <source>permission denied. It is not a USB device, so the udev rule does not apply: %1.</source>
        <translation>permiso denegado. No es un dispositivo USB, así que la regla udev no se aplica; %1.</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README); then unplug the USB Link and plug it in again.</source>
        <translation>permiso denegado. Instale la regla udev %1 (da el USB Link al usuario que ha iniciado sesión; consulte el README); después desconecte el USB Link y vuelva a conectarlo.</translation>
    </message>
    <message>
        <source>permission denied. Install the udev rule %1 (it gives the logged-in user the USB Link; see the README), or %2; then unplug the USB Link and plug it in again.</source>
        <translation>permiso denegado. Instale la regla udev %1 (da el USB Link al usuario que ha iniciado sesión; consulte el README) o %2; después desconecte el USB Link y vuelva a conectarlo.</translation>
    </message>
    <message>
        <source>it is in use by another program. Close that program and try again.</source>
        <translation>otro programa lo está usando. Cierre ese programa e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>it is in use by %1. Close that program and try again.</source>
        <translation>%1 lo está usando. Cierre ese programa e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>it is not a serial port.</source>
        <translation>no es un puerto serie.</translation>
    </message>
    <message>
        <source>no such port (was the USB Link unplugged?)</source>
        <translation>el puerto no existe (¿se desconectó el USB Link?)</translation>
    </message>
    <message>
        <source>access denied.</source>
        <translation>acceso denegado.</translation>
    </message>
    <message>
        <source>Windows error %1.</source>
        <translation>Error de Windows %1.</translation>
    </message>
    <message>
        <source>%1 echoed a byte other than the one sent, so it is taken for another board with the same USB bridge, not a USB Link; it is left alone for %2 s more.</source>
        <translation>%1 devolvió un byte distinto del enviado, así que se toma por otra placa con el mismo puente USB, no por un USB Link; no se abrirá durante %2 s más.</translation>
    </message>
    <message>
        <source>ModemManager (probes serial ports)</source>
        <translation>ModemManager (sondea los puertos serie)</translation>
    </message>
    <message>
        <source>Braille display driver brltty (claims this adapter&apos;s chip)</source>
        <translation>Controlador de líneas braille brltty (ocupa el chip de este adaptador)</translation>
    </message>
    <message>
        <source>log in at the computer itself</source>
        <translation>inicie sesión directamente en el equipo</translation>
    </message>
    <message>
        <source>permission denied. The udev rule %1 is installed, but it gives the USB Link only to the user logged in at this computer&apos;s own screen and keyboard (not to a remote or background login): %2. If the rule was installed after the USB Link was plugged in, unplug it and plug it in again.</source>
        <translation>permiso denegado. La regla udev %1 está instalada, pero solo da el USB Link al usuario que ha iniciado sesión en la pantalla y el teclado de este equipo (no a una sesión remota o en segundo plano): %2. Si la regla se instaló después de conectar el USB Link, desconéctelo y vuelva a conectarlo.</translation>
    </message>
    <message>
        <source>%1, or %2</source>
        <translation>%1 o %2</translation>
    </message>
    <message>
        <source>driver: %1</source>
        <translation>controlador: %1</translation>
    </message>
</context>
<context>
    <name>FirmwareFolderDrop</name>
    <message>
        <source>&quot;%1&quot; was not added: there is no firmware folder of your own (HOME is not set).</source>
        <translation>«%1» no se añadió: no se encuentra su propia carpeta de firmware (la variable de entorno HOME no está definida).</translation>
    </message>
    <message>
        <source>Your firmware folder already holds a different &quot;%1&quot;. Replace it with the dropped file?</source>
        <translation>Su carpeta de firmware ya contiene otro «%1». ¿Reemplazarlo por el archivo soltado?</translation>
    </message>
    <message>
        <source>%1
&quot;%2&quot; was not added to your firmware folder: %3</source>
        <translation>%1
«%2» no se añadió a su carpeta de firmware: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be copied to &quot;%2&quot;: %3</source>
        <translation>No se pudo copiar «%1» en «%2»: %3</translation>
    </message>
    <message>
        <source>The dropped file cannot be read.</source>
        <translation>No se puede leer el archivo soltado.</translation>
    </message>
    <message>
        <source>The dropped file is empty.</source>
        <translation>El archivo soltado está vacío.</translation>
    </message>
    <message>
        <source>The dropped file looks damaged.</source>
        <translation>El archivo soltado parece dañado.</translation>
    </message>
    <message>
        <source>The dropped file is not a valid firmware file.</source>
        <translation>El archivo soltado no es un archivo de firmware válido.</translation>
    </message>
</context>
<context>
    <name>LampNames</name>
    <message>
        <source>ESC Connected</source>
        <translation>Variador conectado</translation>
    </message>
    <message>
        <source>Program Card Connected</source>
        <translation>Tarjeta de programación conectada</translation>
    </message>
    <message>
        <source>USB Connected</source>
        <translation>USB conectado</translation>
    </message>
    <message>
        <source>%1: on</source>
        <translation>%1: encendido</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1: apagado</translation>
    </message>
</context>
<context>
    <name>PracticeMessageBoxes</name>
    <message>
        <source>%1 (practice with a simulated device)</source>
        <translation>%1 (práctica con un dispositivo simulado)</translation>
    </message>
</context>
<context>
    <name>UpdateMessages</name>
    <message>
        <source>%1 looks damaged: %2. Update anyway?</source>
        <translation>%1 parece dañado: %2. ¿Actualizar de todos modos?</translation>
    </message>
    <message>
        <source>USB Connection Error!</source>
        <translation>¡Error de conexión USB!</translation>
    </message>
    <message>
        <source>ESC Connection Error!</source>
        <translation>¡Error de conexión con el variador!</translation>
    </message>
    <message>
        <source>Program Card Connection Error!</source>
        <translation>¡Error de conexión con la tarjeta de programación!</translation>
    </message>
    <message>
        <source>Read File Error!</source>
        <translation>¡Error al leer el archivo!</translation>
    </message>
    <message>
        <source>The file is empty!</source>
        <translation>¡El archivo está vacío!</translation>
    </message>
    <message>
        <source>Update Error: Update file format error!</source>
        <translation>Error de actualización: ¡el formato del archivo de firmware no es válido!</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd6, TX Timeover!</source>
        <translation>Error de actualización: TX=0xd6, ¡el dispositivo no responde (tiempo agotado)!</translation>
    </message>
    <message>
        <source>Update Error: TX=0x39, TX Timeover!</source>
        <translation>Error de actualización: TX=0x39, ¡el dispositivo no responde (tiempo agotado)!</translation>
    </message>
    <message>
        <source>Update Error: TX=0x31, TX Timeover!</source>
        <translation>Error de actualización: TX=0x31, ¡el dispositivo no responde (tiempo agotado)!</translation>
    </message>
    <message>
        <source>Update Error: TX=0xd7, TX Timeover!</source>
        <translation>Error de actualización: TX=0xd7, ¡el dispositivo no responde (tiempo agotado)!</translation>
    </message>
    <message>
        <source>Update Error: Data transfer error!</source>
        <translation>Error de actualización: ¡error en la transferencia de datos!</translation>
    </message>
    <message>
        <source>Update Error: Data transfer no ack!</source>
        <translation>Error de actualización: ¡la transferencia de datos no recibió confirmación!</translation>
    </message>
    <message>
        <source>Update Error: transfer bytes number error!</source>
        <translation>Error de actualización: ¡el número de bytes transferidos no es correcto!</translation>
    </message>
    <message>
        <source>Update stopped: nothing was sent to the device.</source>
        <translation>Actualización interrumpida: no se envió nada al dispositivo.</translation>
    </message>
    <message>
        <source>Update stopped: the device was left in the middle of an update and needs a new update.</source>
        <translation>Actualización interrumpida: la grabación se cortó a medias. Mantenga el dispositivo conectado y vuelva a iniciar la actualización.</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 es para variadores %2; el variador conectado es un %3. ¿Actualizar de todos modos?</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected ESC is a %3. Update anyway?</source>
        <translation>%1 es para tarjetas de programación %2; el variador conectado es un %3. ¿Actualizar de todos modos?</translation>
    </message>
    <message>
        <source>%1 is for %2 ESCs; the connected program card is a %3. Update anyway?</source>
        <translation>%1 es para variadores %2; la tarjeta de programación conectada es una %3. ¿Actualizar de todos modos?</translation>
    </message>
    <message>
        <source>%1 is for %2 program cards; the connected program card is a %3. Update anyway?</source>
        <translation>%1 es para tarjetas de programación %2; la tarjeta de programación conectada es una %3. ¿Actualizar de todos modos?</translation>
    </message>
</context>
</TS>
