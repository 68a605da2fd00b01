// The pictures' words in every language, written as RC racers of each language say them.
// Where the window says the same thing (res/translations/veldo_CODE.ts), the words are the
// window's. A short form, chosen where the full words do not fit their picture at a legible
// size, is marked with the full form beside it.
#include "PictureWords.h"

namespace art {
namespace {

const PictureWords kEnglish = {
    .code = "en",
    .selectDevice = "SELECT A DEVICE",
    .escOrCard = "ESC or PROGRAM CARD",
    .connectionStatus = "DEVICE CONNECTION STATUS",
    .usbConnected = "USB Connected",
    .escConnected = "ESC Connected",
    .cardConnected = "Program Card Connected",
    .userSupport = "USER SUPPORT",
    .firmware = "FIRMWARE",
    .escFirmware = "ESC FIRMWARE",
    .cardFirmware = "PROGRAM CARD FIRMWARE",
    .firmwareInformation = "FIRMWARE INFOMATION",
    .escStart = "ESC",
    .cardStart = "PROGRAM CARD",
    .firmwareSave = "FIRMWARE SAVE",
    .ready = "Ready",
    .finished = "Finished",
    .failed = "Failed",
    .keepUpToDate = "KEEP YOUR VELDO UP TO DATE",
    .introduction = "Thank you for racing with VELDO. New firmware brings your speed controller and program card "
                    "the latest features and fixes.",
    .steps = {"Connect the ESC or the program card to the USB Link.",
              "Choose the device in the Device menu: its lamp lights up.",
              "Open FIRMWARE, pick a file and click FIRMWARE SAVE.",
              "Keep the device connected until the display reads Finished."},
    .closing = "Click a product on the right to open its page, or visit our home page for manuals, set-up guides "
               "and news.",
    .products = "VELDO PRODUCTS",
    .productSubtitles = {"150A 1/8 brushless ESC", "120A 1/10 brushless ESC", "60A 1/10 sensored ESC",
                         "LCD program card"},
    .productPage = "PRODUCT PAGE \u25B8",
    .homePage = "HOME PAGE",
    .visitMaker = "visit Dravolen Racing \u25B8",
    .footer = "VELDO and Dravolen Racing: made for racing.",
};

// German: the polite address throughout, „…" quotes, "Regler" for the ESC.
const PictureWords kGerman = {
    .code = "de",
    .selectDevice = "GERÄT WÄHLEN",
    .escOrCard = "REGLER oder KARTE",         // short for „Regler oder Programmierkarte"
    .connectionStatus = "VERBINDUNGSSTATUS",  // short for „Verbindungsstatus der Geräte"
    .usbConnected = "USB verbunden",
    .escConnected = "Regler verbunden",
    .cardConnected = "Karte verbunden",  // short for „Programmierkarte verbunden"
    .userSupport = "SUPPORT",
    .firmware = "FIRMWARE",
    .escFirmware = "FIRMWARE DES REGLERS",
    .cardFirmware = "FIRMWARE DER PROGRAMMIERKARTE",
    .firmwareInformation = "FIRMWARE-INFORMATIONEN",
    .escStart = "REGLER",
    .cardStart = "PROGRAMMIERKARTE",
    .firmwareSave = "FIRMWARE SCHREIBEN",
    .ready = "Bereit",
    .finished = "Fertig",
    .failed = "Fehlgeschlagen",
    .keepUpToDate = "HALTEN SIE IHREN VELDO AKTUELL",  // short for „… auf dem neuesten Stand"
    .introduction = "Danke, dass Sie mit VELDO Rennen fahren. Neue Firmware bringt Ihrem Regler und Ihrer "
                    "Programmierkarte die neuesten Funktionen und Fehlerbehebungen.",
    .steps = {"Verbinden Sie den Regler oder die Programmierkarte mit dem USB Link.",
              "Wählen Sie das Gerät im Menü „Gerät“: Seine Lampe leuchtet auf.",
              "Öffnen Sie die Seite „Firmware“, wählen Sie eine Datei und klicken Sie auf die Startfläche zum "
              "Schreiben der Firmware.",
              "Lassen Sie das Gerät angeschlossen, bis „Fertig“ angezeigt wird."},
    .closing = "Klicken Sie rechts auf ein Produkt, um seine Seite zu öffnen, oder besuchen Sie unsere Website: "
               "Dort finden Sie Anleitungen, Einrichtungshilfen und Neuigkeiten.",
    .products = "VELDO-PRODUKTE",
    // „BL-Regler" short for „Brushless-Regler".
    .productSubtitles = {"150A 1/8 BL-Regler", "120A 1/10 BL-Regler", "60A 1/10 Sensor-Regler", "LCD-Programmierkarte"},
    .productPage = "PRODUKTSEITE \u25B8",
    .homePage = "WEBSITE",
    .visitMaker = "Dravolen Racing besuchen \u25B8",
    .footer = "VELDO und Dravolen Racing: gemacht für den Rennsport.",
};

// Simplified Chinese: 电调, 编程卡, 固件, 升级; full-width punctuation.
const PictureWords kSimplifiedChinese = {
    .code = "zh_CN",
    .selectDevice = "选择设备",
    .escOrCard = "电调或编程卡",
    .connectionStatus = "设备连接状态",
    .usbConnected = "USB 已连接",
    .escConnected = "电调已连接",
    .cardConnected = "编程卡已连接",
    .userSupport = "用户支持",
    .firmware = "固件",
    .escFirmware = "电调固件",
    .cardFirmware = "编程卡固件",
    .firmwareInformation = "固件信息",
    .escStart = "电调",
    .cardStart = "编程卡",
    .firmwareSave = "写入固件",
    .ready = "就绪",
    .finished = "完成",
    .failed = "失败",
    .keepUpToDate = "让您的 VELDO 保持最新",
    .introduction = "感谢您使用 VELDO 参加比赛。新固件为您的电调和编程卡带来最新的功能和修复。",
    .steps = {"将电调或编程卡连接到 USB Link。", "在“设备”菜单中选择设备：其指示灯随即亮起。",
              "打开“固件”页面，选择文件，然后点击写入固件的区域。", "请保持设备连接，直到显示“完成”。"},
    .closing = "点击右侧的产品可打开其页面；也可以访问我们的官网，获取说明书、设置指南和新闻。",
    .products = "VELDO 产品",
    .productSubtitles = {"150A 1/8 无刷电调", "120A 1/10 无刷电调", "60A 1/10 有感电调", "LCD 编程卡"},
    .productPage = "产品页面 \u25B8",
    .homePage = "官网",
    .visitMaker = "访问 Dravolen Racing \u25B8",
    .footer = "VELDO 与 Dravolen Racing：为竞速而生。",
};

// Traditional Chinese as Taiwan and Hong Kong racers write it: 電調, 程式卡, 韌體, 更新.
const PictureWords kTraditionalChinese = {
    .code = "zh_TW",
    .selectDevice = "選擇裝置",
    .escOrCard = "電調或程式卡",
    .connectionStatus = "裝置連線狀態",
    .usbConnected = "USB 已連線",
    .escConnected = "電調已連線",
    .cardConnected = "程式卡已連線",
    .userSupport = "使用者支援",
    .firmware = "韌體",
    .escFirmware = "電調韌體",
    .cardFirmware = "程式卡韌體",
    .firmwareInformation = "韌體資訊",
    .escStart = "電調",
    .cardStart = "程式卡",
    .firmwareSave = "寫入韌體",
    .ready = "就緒",
    .finished = "完成",
    .failed = "失敗",
    .keepUpToDate = "讓您的 VELDO 保持最新",
    .introduction = "感謝您使用 VELDO 參加比賽。新韌體為您的電調和程式卡帶來最新的功能與修正。",
    .steps = {"將電調或程式卡連接到 USB Link。", "在「裝置」選單中選擇裝置：其指示燈隨即亮起。",
              "開啟「韌體」頁面，選擇檔案，然後點擊「寫入韌體」。", "請保持裝置連線，直到顯示「完成」。"},
    .closing = "點擊右側的產品可開啟其頁面；也可以造訪我們的官網，取得說明書、設定指南和最新消息。",
    .products = "VELDO 產品",
    .productSubtitles = {"150A 1/8 無刷電調", "120A 1/10 無刷電調", "60A 1/10 有感電調", "LCD 程式卡"},
    .productPage = "產品頁面 \u25B8",
    .homePage = "官網",
    .visitMaker = "造訪 Dravolen Racing \u25B8",
    .footer = "VELDO 與 Dravolen Racing：為競速而生。",
};

// Japanese: ESC, as the window says it (racers also say アンプ), プログラムカード, ファームウェア, アップデート.
const PictureWords kJapanese = {
    .code = "ja",
    .selectDevice = "デバイスを選択",
    .escOrCard = "ESC／プログラムカード",
    .connectionStatus = "接続状態",  // short for 「デバイス接続状態」: the picture is 12 pixels high
    .usbConnected = "USB 接続中",
    .escConnected = "ESC 接続中",
    .cardConnected = "プログラムカード接続中",
    .userSupport = "ユーザーサポート",
    .firmware = "ファームウェア",
    .escFirmware = "ESC のファームウェア",
    .cardFirmware = "プログラムカードのファームウェア",
    .firmwareInformation = "ファームウェア情報",
    .escStart = "ESC",
    .cardStart = "プログラムカード",
    .firmwareSave = "ファームウェア書き込み",
    .ready = "準備完了",
    .finished = "完了",
    .failed = "失敗",
    .keepUpToDate = "VELDO を常に最新に",
    .introduction = "VELDO でレースを楽しんでいただき、ありがとうございます。新しいファームウェアで、"
                    "ESC とプログラムカードに最新の機能と修正が加わります。",
    .steps = {"ESC またはプログラムカードを USB Link に接続します。",
              "「デバイス」メニューでデバイスを選ぶと、そのランプが点灯します。",
              "「ファームウェア」を開き、ファイルを選んで「ファームウェア書き込み」をクリックします。",
              "「完了」と表示されるまで、デバイスを接続したままにしてください。"},
    .closing = "右の製品をクリックすると製品ページが開きます。取扱説明書、セットアップガイド、"
               "ニュースはホームページでご覧いただけます。",
    .products = "VELDO 製品",
    // Short for 「… ブラシレスアンプ」 and 「… センサー付きアンプ」.
    .productSubtitles = {"150A 1/8 ブラシレス", "120A 1/10 ブラシレス", "60A 1/10 センサー付き",
                         "LCD プログラムカード"},
    .productPage = "製品ページ \u25B8",
    .homePage = "ホームページ",
    .visitMaker = "Dravolen Racing へ \u25B8",
    .footer = "VELDO と Dravolen Racing：レースのために。",
};

// French: "variateur" for the ESC, "carte de programmation", "firmware"; a no-break space
// before the colon.
const PictureWords kFrench = {
    .code = "fr",
    .selectDevice = "CHOISIR UN APPAREIL",
    .escOrCard = "VARIATEUR ou CARTE",            // short for « variateur ou carte de programmation »
    .connectionStatus = "STATUT DES CONNEXIONS",  // no accented capital: the picture is 12 pixels high
    .usbConnected = "USB connecté",
    .escConnected = "Variateur connecté",
    .cardConnected = "Carte connectée",  // short for « Carte de programmation connectée »
    .userSupport = "ASSISTANCE",
    .firmware = "FIRMWARE",
    .escFirmware = "FIRMWARE DU VARIATEUR",
    .cardFirmware = "FIRMWARE DE LA CARTE DE PROG.",  // short for « … carte de programmation »
    .firmwareInformation = "INFOS FIRMWARE",
    .escStart = "VARIATEUR",
    .cardStart = "CARTE DE PROG.",  // short for « carte de programmation »
    .firmwareSave = "ÉCRIRE LE FIRMWARE",
    .ready = "Prêt",
    .finished = "Terminé",
    .failed = "Échec",
    .keepUpToDate = "GARDEZ VOTRE VELDO À JOUR",
    .introduction = "Merci de rouler avec VELDO. Les nouveaux firmwares apportent à votre variateur et à votre "
                    "carte de programmation les dernières fonctions et corrections.",
    .steps = {"Branchez le variateur ou la carte de programmation sur l’USB Link.",
              "Choisissez l’appareil dans le menu Appareil\u00A0: son voyant s’allume.",
              "Ouvrez FIRMWARE, choisissez un fichier et cliquez sur ÉCRIRE LE FIRMWARE.",
              "Laissez l’appareil branché jusqu’à ce que l’écran affiche Terminé."},
    .closing = "Cliquez sur un produit à droite pour ouvrir sa page, ou visitez notre site pour les notices, "
               "guides de réglage et actualités.",
    .products = "PRODUITS VELDO",
    // Short for « Variateur brushless 150A 1/8 », … and « Carte de programmation LCD ».
    .productSubtitles = {"Variateur brushless 150A", "Variateur brushless 120A", "Variateur sensored 60A",
                         "Carte de prog. LCD"},
    .productPage = "PAGE PRODUIT \u25B8",
    .homePage = "SITE WEB",
    .visitMaker = "visiter Dravolen Racing \u25B8",
    .footer = "VELDO et Dravolen Racing\u00A0: faits pour la course.",
};

// Spanish: "variador" for the ESC, "tarjeta de programación", "firmware"; "usted", as
// the window speaks.
const PictureWords kSpanish = {
    .code = "es",
    .selectDevice = "ELIJA UN DISPOSITIVO",
    .escOrCard = "VARIADOR o TARJETA",               // short for «variador o tarjeta de programación»
    .connectionStatus = "ESTADO DE LAS CONEXIONES",  // no accented capital: the picture is 12 pixels high
    .usbConnected = "USB conectado",
    .escConnected = "Variador conectado",
    .cardConnected = "Tarjeta conectada",  // short for «Tarjeta de programación conectada»
    .userSupport = "SOPORTE",
    .firmware = "FIRMWARE",
    .escFirmware = "FIRMWARE DEL VARIADOR",
    .cardFirmware = "FIRMWARE DE LA TARJETA",  // short for «… tarjeta de programación»
    .firmwareInformation = "INFO. DEL FIRMWARE",
    .escStart = "VARIADOR",
    .cardStart = "TARJETA DE PROG.",  // short for «tarjeta de programación»
    .firmwareSave = "GRABAR FIRMWARE",
    .ready = "Listo",
    .finished = "Terminado",
    .failed = "Error",
    .keepUpToDate = "MANTENGA SU VELDO AL DÍA",
    .introduction = "Gracias por correr con VELDO. El nuevo firmware aporta a su variador y a su tarjeta de "
                    "programación las últimas funciones y correcciones.",
    .steps = {"Conecte el variador o la tarjeta de programación al USB Link.",
              "Elija el dispositivo en el menú Dispositivo: su indicador se enciende.",
              "Abra FIRMWARE, elija un archivo y haga clic en GRABAR FIRMWARE.",
              "Mantenga el dispositivo conectado hasta que la pantalla indique Terminado."},
    .closing = "Haga clic en un producto a la derecha para abrir su página, o visite nuestra web para manuales, "
               "guías de configuración y novedades.",
    .products = "PRODUCTOS VELDO",
    // Short for «Variador brushless 150A 1/8», … and «Tarjeta de programación LCD».
    .productSubtitles = {"Variador brushless 150A", "Variador brushless 120A", "Variador sensored 60A",
                         "Tarjeta de prog. LCD"},
    .productPage = "PÁGINA DEL PRODUCTO \u25B8",
    .homePage = "PÁGINA WEB",
    .visitMaker = "visitar Dravolen Racing \u25B8",
    .footer = "VELDO y Dravolen Racing: hechos para competir.",
};

// Italian: "regolatore" for the ESC, "scheda di programmazione", "firmware".
const PictureWords kItalian = {
    .code = "it",
    .selectDevice = "SCEGLI DISPOSITIVO",
    .escOrCard = "REGOLATORE o SCHEDA",  // short for «regolatore o scheda di programmazione»
    .connectionStatus = "STATO DI CONNESSIONE",
    .usbConnected = "USB connesso",
    .escConnected = "Regolatore connesso",
    .cardConnected = "Scheda connessa",  // short for «Scheda di programmazione connessa»
    .userSupport = "ASSISTENZA",
    .firmware = "FIRMWARE",
    .escFirmware = "FIRMWARE REGOLATORE",
    .cardFirmware = "FIRMWARE SCHEDA DI PROG.",  // short for «firmware della scheda di programmazione»
    .firmwareInformation = "INFO FIRMWARE",
    .escStart = "REGOLATORE",
    .cardStart = "SCHEDA DI PROG.",  // short for «scheda di programmazione»
    .firmwareSave = "SCRIVI FIRMWARE",
    .ready = "Pronto",
    .finished = "Completato",
    .failed = "Non riuscito",
    .keepUpToDate = "TIENI AGGIORNATO IL TUO VELDO",
    .introduction = "Grazie per correre con VELDO. Il nuovo firmware porta al tuo regolatore e alla tua scheda di "
                    "programmazione le ultime funzioni e correzioni.",
    .steps = {"Collega il regolatore o la scheda di programmazione all’USB Link.",
              "Scegli il dispositivo nel menu Dispositivo: la sua spia si accende.",
              "Apri FIRMWARE, scegli un file e fai clic su SCRIVI FIRMWARE.",
              "Tieni il dispositivo collegato finché il display non mostra Completato."},
    .closing = "Fai clic su un prodotto a destra per aprirne la pagina, oppure visita il nostro sito per manuali, "
               "guide di configurazione e novità.",
    .products = "PRODOTTI VELDO",
    // Short for «Regolatore brushless 150A 1/8», … and «Scheda di programmazione LCD».
    .productSubtitles = {"Regolatore brushless 150A", "Regolatore brushless 120A", "Regolatore sensored 60A",
                         "Scheda di prog. LCD"},
    .productPage = "PAGINA PRODOTTO \u25B8",
    .homePage = "SITO WEB",
    .visitMaker = "visita Dravolen Racing \u25B8",
    .footer = "VELDO e Dravolen Racing: fatti per correre.",
};

const PictureWords* current = &kEnglish;

}  // namespace

const std::vector<PictureWords>& AllPictureWords()
{
    static const std::vector<PictureWords> all = {kEnglish,  kGerman, kSimplifiedChinese, kTraditionalChinese,
                                                  kJapanese, kFrench, kSpanish,           kItalian};
    return all;
}

const PictureWords& Words()
{
    return *current;
}

DrawingLanguage::DrawingLanguage(const PictureWords& words) : previous(current)
{
    current = &words;
}

DrawingLanguage::~DrawingLanguage()
{
    current = previous;
}

}  // namespace art
