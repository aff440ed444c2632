<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="cs">
<context>
    <name>Application</name>
    <message>
        <source>Nečekaná chyba: %1</source>
        <translation>Unerwarteter Fehler: %1</translation>
    </message>
    <message>
        <source>Nečekaná chyba</source>
        <translation>Unerwarteter Fehler</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>Teplotní stupnice</source>
        <translation>Temperaturskalen</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Kommentar</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>teplomery: %1
Zkuste &apos;teplomery --help&apos;.
</source>
        <translation>teplomery: %1
Versuchen Sie &apos;teplomery --help&apos;.
</translation>
    </message>
    <message>
        <source>Ukazuje, jak si odpovídají stupnice Fahrenheitova, Celsiova a Kelvinova.
Ctrl+Plus a Ctrl+Minus (nebo Ctrl a kolečko myši) panel zvětšují a zmenšují, Ctrl+0 vrací 100 %.</source>
        <translation>Zeigt, wie die Fahrenheit-, die Celsius- und die Kelvin-Skala einander entsprechen.
Strg+Plus und Strg+Minus (oder Strg und das Mausrad) vergrößern und verkleinern die Anzeige, Strg+0 stellt wieder 100 % ein.</translation>
    </message>
    <message>
        <source>Vypíše tuto nápovědu.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Ukáže panel ve zvětšení &lt;zoom&gt;: &apos;fit&apos; pro největší krok, který se vejde na obrazovku s okrajem, nebo procenta od %1 do %2. Zvětšení větší než obrazovka se sníží, aby se vešlo.</source>
        <translation>Stellt die Anzeige auf die Vergrößerung &lt;zoom&gt; ein: &apos;fit&apos; für die größte Stufe, die mit Rand auf den Bildschirm passt, oder einen Prozentwert von %1 bis %2. Eine Vergrößerung, die größer als der Bildschirm ist, wird verringert, bis sie passt.</translation>
    </message>
    <message>
        <source>Nečekaný argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--zoom bere &apos;fit&apos; nebo procenta od %1 do %2, ne &apos;%3&apos;.</source>
        <translation>--zoom erwartet &apos;fit&apos; oder einen Prozentwert von %1 bis %2, nicht &apos;%3&apos;.</translation>
    </message>
    <message>
        <source>teplomery: ?zoom=%1 se nepoužije: %2
</source>
        <translation>teplomery: ?zoom=%1 wird nicht verwendet: %2
</translation>
    </message>
    <message>
        <source>teplomery: ?lang=%1 se nepoužije: program má jen %2
</source>
        <translation>teplomery: ?lang=%1 wird nicht verwendet: Das Programm hat nur %2
</translation>
    </message>
    <message>
        <source>Mluví jazykem &lt;jazyk&gt; (%1), ne jazykem systému.</source>
        <translation>Spricht die Sprache &lt;Sprache&gt; (%1) statt der Sprache des Systems.</translation>
    </message>
    <message>
        <source>jazyk</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>--language bere jeden z kódů %1, ne &apos;%2&apos;.</source>
        <translation>--language erwartet einen der Codes %1, nicht &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Použití: %1 [volby]</source>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <source>Volby:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Neznámá volba &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Za &apos;%1&apos; chybí hodnota.</source>
        <translation>Nach &apos;%1&apos; fehlt ein Wert.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; nebere hodnotu.</source>
        <translation>&apos;%1&apos; erwartet keinen Wert.</translation>
    </message>
    <message>
        <source>Vypíše verzi programu.</source>
        <translation>Zeigt die Version des Programms an.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Porovnání stupnic Fahrenheita, Celsia a Kelvina na třech teploměrech</source>
        <translation>Vergleich der Skalen Fahrenheit, Celsius und Kelvin an drei Thermometern</translation>
    </message>
    <message>
        <source>teplota;teploměr;Fahrenheit;Celsius;Kelvin;fyzika;</source>
        <translation>Temperatur;Thermometer;Fahrenheit;Celsius;Kelvin;Physik;</translation>
    </message>
    <message>
        <source>Česky</source>
        <comment>The language&apos;s own name, as its speakers say &apos;in &lt;language&gt;&apos;, for the entry&apos;s choice of the program&apos;s language</comment>
        <translation>Auf Deutsch</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>teplomery: tento program potřebuje grafický displej (X11 nebo Wayland) a žádný se nepodařilo otevřít.
</source>
        <translation>teplomery: Dieses Programm braucht ein grafisches Display (X11 oder Wayland), aber es konnte keines geöffnet werden.
</translation>
    </message>
    <message>
        <source>teplomery: grafickou platformu se nepodařilo spustit: %1
</source>
        <translation>teplomery: Die grafische Plattform konnte nicht gestartet werden: %1
</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>teplomery: další spuštění se k tomuto nedovolá: %1
</source>
        <translation>teplomery: Ein weiterer Start kann dieses Programm nicht erreichen: %1
</translation>
    </message>
    <message>
        <source>teplomery: program už běží a neodpovídá.
</source>
        <translation>teplomery: Das Programm läuft bereits und antwortet nicht.
</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Spustit znovu</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Tento prohlížeč teď nekreslí grafiku, kterou program potřebuje (WebGL je vypnuté nebo nepodporované). Zkuste jiný prohlížeč nebo zapněte hardwarovou akceleraci.</source>
        <translation>Dieser Browser zeichnet gerade nicht die Grafik, die das Programm braucht (WebGL ist ausgeschaltet oder wird nicht unterstützt). Versuchen Sie es mit einem anderen Browser, oder schalten Sie die Hardwarebeschleunigung ein.</translation>
    </message>
    <message>
        <source>Program se nepodařilo stáhnout celý. Zkontrolujte připojení a načtěte stránku znovu.</source>
        <translation>Das Programm konnte nicht vollständig heruntergeladen werden. Prüfen Sie die Verbindung und laden Sie die Seite neu.</translation>
    </message>
    <message>
        <source>Tento prohlížeč program nespustí (neumí WebAssembly). Zkuste novější nebo jiný prohlížeč.</source>
        <translation>Dieser Browser kann das Programm nicht starten (er unterstützt kein WebAssembly). Versuchen Sie es mit einem neueren oder einem anderen Browser.</translation>
    </message>
    <message>
        <source>Program nečekaně skončil. Načtěte stránku znovu.</source>
        <translation>Das Programm wurde unerwartet beendet. Laden Sie die Seite neu.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Není to 16bitová bitmapa 5-5-5</source>
        <translation>Keine 16-Bit-Bitmap im Format 5-5-5</translation>
    </message>
    <message>
        <source>Na obrázek není dost paměti</source>
        <translation>Nicht genug Speicher für ein Bild</translation>
    </message>
    <message>
        <source>Obrázek %1 × %2 pixelů, větší než panel</source>
        <translation>Bild mit %1 × %2 Pixeln, größer als die Anzeige</translation>
    </message>
    <message>
        <source>Obrázek v barvách, které panel neumí ukázat</source>
        <translation>Bild in Farben, die die Anzeige nicht darstellen kann</translation>
    </message>
    <message>
        <source>Obrázek %1 nelze otevřít</source>
        <translation>Bild %1 kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>Scale</name>
    <message>
        <source>%1 °C, %2 °F, %3 K</source>
        <translation>%1 °C, %2 °F, %3 K</translation>
    </message>
</context>
<context>
    <name>SoundPlayer</name>
    <message>
        <source>teplomery: chybí zvukový modul; komentář zůstane potichu.
</source>
        <translation>teplomery: Das Audiomodul fehlt; der Kommentar bleibt stumm.
</translation>
    </message>
    <message>
        <source>zvuková knihovna se nespustí</source>
        <translation>die Audiobibliothek startet nicht</translation>
    </message>
    <message>
        <source>nahrávku nelze přečíst</source>
        <translation>die Aufnahme kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup (%1); komentář zůstane potichu.
</source>
        <translation>teplomery: keine Audioausgabe (%1); der Kommentar bleibt stumm.
</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup; komentář zůstane potichu.
</source>
        <translation>teplomery: keine Audioausgabe; der Kommentar bleibt stumm.
</translation>
    </message>
    <message>
        <source>teplomery: nahrávku nelze přečíst; komentář zůstane potichu.
</source>
        <translation>teplomery: Die Aufnahme kann nicht gelesen werden; der Kommentar bleibt stumm.
</translation>
    </message>
    <message>
        <source>teplomery: prohlížeč nedovolí zvuk; komentář zůstane potichu.
</source>
        <translation>teplomery: Der Browser erlaubt keinen Ton; der Kommentar bleibt stumm.
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Teplota</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Kommentar</translation>
    </message>
    <message>
        <source>Zastavit komentář</source>
        <translation>Kommentar stoppen</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation>Kelvin</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Teploměry</source>
        <translation>Thermometer</translation>
    </message>
</context>
</TS>
