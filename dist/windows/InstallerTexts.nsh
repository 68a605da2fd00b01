; The installer's and the uninstaller's own texts (those NSIS's language files do not have), in
; each language the wizard offers: the window's languages. Included by NSIS.template.in after
; its MUI_LANGUAGE lines; VELDO_DISPLAY_NAME and VERSION are defined there. $4 is the installed
; copy's version, read at run time. The button a text names is the one Windows labels in that
; language (Retry: Wiederholen, 重试, 重試, 再試行, Réessayer, Reintentar, Riprova).
; scripts/package --windows checks that every language has every text.

; English
LangString VELDO_RUN ${LANG_ENGLISH} "Run ${VELDO_DISPLAY_NAME}"
LangString VELDO_RUNNING ${LANG_ENGLISH} "${VELDO_DISPLAY_NAME} is running. Close it, then click Retry."
LangString VELDO_REPLACE ${LANG_ENGLISH} "${VELDO_DISPLAY_NAME} is already installed. Replace it with version ${VERSION}?"
LangString VELDO_REINSTALL ${LANG_ENGLISH} "${VELDO_DISPLAY_NAME} ${VERSION} is already installed. Reinstall it?"
LangString VELDO_UPGRADE ${LANG_ENGLISH} "Upgrade ${VELDO_DISPLAY_NAME} from $4 to ${VERSION}?"
LangString VELDO_NEWER ${LANG_ENGLISH} "${VELDO_DISPLAY_NAME} $4 is installed, which is newer than this one. Replace it with version ${VERSION}?"
LangString VELDO_UNINSTALL_FAILED ${LANG_ENGLISH} "Uninstall failed."

; German
LangString VELDO_RUN ${LANG_GERMAN} "${VELDO_DISPLAY_NAME} starten"
LangString VELDO_RUNNING ${LANG_GERMAN} "${VELDO_DISPLAY_NAME} läuft. Bitte schließen Sie das Programm und klicken Sie dann auf „Wiederholen“."
LangString VELDO_REPLACE ${LANG_GERMAN} "${VELDO_DISPLAY_NAME} ist bereits installiert. Möchten Sie es durch Version ${VERSION} ersetzen?"
LangString VELDO_REINSTALL ${LANG_GERMAN} "${VELDO_DISPLAY_NAME} ${VERSION} ist bereits installiert. Möchten Sie es neu installieren?"
LangString VELDO_UPGRADE ${LANG_GERMAN} "Möchten Sie ${VELDO_DISPLAY_NAME} von Version $4 auf ${VERSION} aktualisieren?"
LangString VELDO_NEWER ${LANG_GERMAN} "${VELDO_DISPLAY_NAME} $4 ist installiert, eine neuere Version als diese. Möchten Sie es durch Version ${VERSION} ersetzen?"
LangString VELDO_UNINSTALL_FAILED ${LANG_GERMAN} "Die Deinstallation ist fehlgeschlagen."

; SimpChinese
LangString VELDO_RUN ${LANG_SIMPCHINESE} "运行 ${VELDO_DISPLAY_NAME}"
LangString VELDO_RUNNING ${LANG_SIMPCHINESE} "${VELDO_DISPLAY_NAME} 正在运行。请关闭该程序，然后单击“重试”。"
LangString VELDO_REPLACE ${LANG_SIMPCHINESE} "${VELDO_DISPLAY_NAME} 已安装。要将其替换为版本 ${VERSION} 吗？"
LangString VELDO_REINSTALL ${LANG_SIMPCHINESE} "${VELDO_DISPLAY_NAME} ${VERSION} 已安装。要重新安装吗？"
LangString VELDO_UPGRADE ${LANG_SIMPCHINESE} "要将 ${VELDO_DISPLAY_NAME} 从 $4 升级到 ${VERSION} 吗？"
LangString VELDO_NEWER ${LANG_SIMPCHINESE} "已安装的 ${VELDO_DISPLAY_NAME} $4 比此版本新。要将其替换为版本 ${VERSION} 吗？"
LangString VELDO_UNINSTALL_FAILED ${LANG_SIMPCHINESE} "卸载失败。"

; TradChinese
LangString VELDO_RUN ${LANG_TRADCHINESE} "執行 ${VELDO_DISPLAY_NAME}"
LangString VELDO_RUNNING ${LANG_TRADCHINESE} "${VELDO_DISPLAY_NAME} 正在執行。請關閉該程式，然後按一下「重試」。"
LangString VELDO_REPLACE ${LANG_TRADCHINESE} "${VELDO_DISPLAY_NAME} 已安裝。要將其取代為版本 ${VERSION} 嗎？"
LangString VELDO_REINSTALL ${LANG_TRADCHINESE} "${VELDO_DISPLAY_NAME} ${VERSION} 已安裝。要重新安裝嗎？"
LangString VELDO_UPGRADE ${LANG_TRADCHINESE} "要將 ${VELDO_DISPLAY_NAME} 從 $4 升級到 ${VERSION} 嗎？"
LangString VELDO_NEWER ${LANG_TRADCHINESE} "已安裝的 ${VELDO_DISPLAY_NAME} $4 比此版本新。要將其取代為版本 ${VERSION} 嗎？"
LangString VELDO_UNINSTALL_FAILED ${LANG_TRADCHINESE} "解除安裝失敗。"

; Japanese
LangString VELDO_RUN ${LANG_JAPANESE} "${VELDO_DISPLAY_NAME} を起動する"
LangString VELDO_RUNNING ${LANG_JAPANESE} "${VELDO_DISPLAY_NAME} が実行中です。プログラムを閉じてから、「再試行」をクリックしてください。"
LangString VELDO_REPLACE ${LANG_JAPANESE} "${VELDO_DISPLAY_NAME} は既にインストールされています。バージョン ${VERSION} に置き換えますか？"
LangString VELDO_REINSTALL ${LANG_JAPANESE} "${VELDO_DISPLAY_NAME} ${VERSION} は既にインストールされています。再インストールしますか？"
LangString VELDO_UPGRADE ${LANG_JAPANESE} "${VELDO_DISPLAY_NAME} を $4 から ${VERSION} にアップグレードしますか？"
LangString VELDO_NEWER ${LANG_JAPANESE} "このバージョンより新しい ${VELDO_DISPLAY_NAME} $4 がインストールされています。バージョン ${VERSION} に置き換えますか？"
LangString VELDO_UNINSTALL_FAILED ${LANG_JAPANESE} "アンインストールに失敗しました。"

; French
LangString VELDO_RUN ${LANG_FRENCH} "Lancer ${VELDO_DISPLAY_NAME}"
LangString VELDO_RUNNING ${LANG_FRENCH} "${VELDO_DISPLAY_NAME} est en cours d’exécution. Fermez le programme, puis cliquez sur « Réessayer »."
LangString VELDO_REPLACE ${LANG_FRENCH} "${VELDO_DISPLAY_NAME} est déjà installé. Voulez-vous le remplacer par la version ${VERSION} ?"
LangString VELDO_REINSTALL ${LANG_FRENCH} "${VELDO_DISPLAY_NAME} ${VERSION} est déjà installé. Voulez-vous le réinstaller ?"
LangString VELDO_UPGRADE ${LANG_FRENCH} "Voulez-vous mettre à jour ${VELDO_DISPLAY_NAME} de la version $4 vers la version ${VERSION} ?"
LangString VELDO_NEWER ${LANG_FRENCH} "${VELDO_DISPLAY_NAME} $4 est installé, une version plus récente que celle-ci. Voulez-vous le remplacer par la version ${VERSION} ?"
LangString VELDO_UNINSTALL_FAILED ${LANG_FRENCH} "La désinstallation a échoué."

; Spanish
LangString VELDO_RUN ${LANG_SPANISH} "Ejecutar ${VELDO_DISPLAY_NAME}"
LangString VELDO_RUNNING ${LANG_SPANISH} "${VELDO_DISPLAY_NAME} se está ejecutando. Cierre el programa y, a continuación, haga clic en «Reintentar»."
LangString VELDO_REPLACE ${LANG_SPANISH} "${VELDO_DISPLAY_NAME} ya está instalado. ¿Desea reemplazarlo por la versión ${VERSION}?"
LangString VELDO_REINSTALL ${LANG_SPANISH} "${VELDO_DISPLAY_NAME} ${VERSION} ya está instalado. ¿Desea reinstalarlo?"
LangString VELDO_UPGRADE ${LANG_SPANISH} "¿Desea actualizar ${VELDO_DISPLAY_NAME} de la versión $4 a la ${VERSION}?"
LangString VELDO_NEWER ${LANG_SPANISH} "Está instalado ${VELDO_DISPLAY_NAME} $4, una versión más reciente que esta. ¿Desea reemplazarlo por la versión ${VERSION}?"
LangString VELDO_UNINSTALL_FAILED ${LANG_SPANISH} "No se pudo desinstalar."

; Italian
LangString VELDO_RUN ${LANG_ITALIAN} "Avvia ${VELDO_DISPLAY_NAME}"
LangString VELDO_RUNNING ${LANG_ITALIAN} "${VELDO_DISPLAY_NAME} è in esecuzione. Chiudi il programma, quindi fai clic su «Riprova»."
LangString VELDO_REPLACE ${LANG_ITALIAN} "${VELDO_DISPLAY_NAME} è già installato. Sostituirlo con la versione ${VERSION}?"
LangString VELDO_REINSTALL ${LANG_ITALIAN} "${VELDO_DISPLAY_NAME} ${VERSION} è già installato. Reinstallarlo?"
LangString VELDO_UPGRADE ${LANG_ITALIAN} "Aggiornare ${VELDO_DISPLAY_NAME} dalla versione $4 alla ${VERSION}?"
LangString VELDO_NEWER ${LANG_ITALIAN} "È installato ${VELDO_DISPLAY_NAME} $4, una versione più recente di questa. Sostituirlo con la versione ${VERSION}?"
LangString VELDO_UNINSTALL_FAILED ${LANG_ITALIAN} "Disinstallazione non riuscita."
