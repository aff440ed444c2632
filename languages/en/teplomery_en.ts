<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>Application</name>
    <message>
        <source>Nečekaná chyba: %1</source>
        <translation>Unexpected failure: %1</translation>
    </message>
    <message>
        <source>Nečekaná chyba</source>
        <translation>Unexpected failure</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>Teplotní stupnice</source>
        <translation>Temperature scales</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Commentary</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>teplomery: %1
Zkuste &apos;teplomery --help&apos;.
</source>
        <translation>teplomery: %1
Try &apos;teplomery --help&apos;.
</translation>
    </message>
    <message>
        <source>Ukazuje, jak si odpovídají stupnice Fahrenheitova, Celsiova a Kelvinova.
Ctrl+Plus a Ctrl+Minus (nebo Ctrl a kolečko myši) panel zvětšují a zmenšují, Ctrl+0 vrací 100 %.</source>
        <translation>Shows how the Fahrenheit, Celsius and Kelvin scales correspond.
Ctrl+Plus and Ctrl+Minus (or Ctrl and the mouse wheel) zoom the panel, Ctrl+0 goes back to 100 %.</translation>
    </message>
    <message>
        <source>Vypíše tuto nápovědu.</source>
        <translation>Displays this help.</translation>
    </message>
    <message>
        <source>Ukáže panel ve zvětšení &lt;zoom&gt;: &apos;fit&apos; pro největší krok, který se vejde na obrazovku s okrajem, nebo procenta od %1 do %2. Zvětšení větší než obrazovka se sníží, aby se vešlo.</source>
        <translation>Shows the panel at &lt;zoom&gt;: &apos;fit&apos; for the largest step that fits the screen with a margin, or a percentage from %1 to %2. A zoom larger than the screen is lowered to fit.</translation>
    </message>
    <message>
        <source>Nečekaný argument &apos;%1&apos;.</source>
        <translation>Unexpected argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--zoom bere &apos;fit&apos; nebo procenta od %1 do %2, ne &apos;%3&apos;.</source>
        <translation>--zoom takes &apos;fit&apos; or a percentage from %1 to %2, not &apos;%3&apos;.</translation>
    </message>
    <message>
        <source>teplomery: ?zoom=%1 se nepoužije: %2
</source>
        <translation>teplomery: ?zoom=%1 is ignored: %2
</translation>
    </message>
    <message>
        <source>teplomery: ?lang=%1 se nepoužije: program má jen %2
</source>
        <translation>teplomery: ?lang=%1 is ignored: the program has only %2
</translation>
    </message>
    <message>
        <source>Mluví jazykem &lt;jazyk&gt; (%1), ne jazykem systému.</source>
        <translation>Speaks &lt;language&gt; (%1) instead of the system&apos;s language.</translation>
    </message>
    <message>
        <source>jazyk</source>
        <translation>language</translation>
    </message>
    <message>
        <source>--language bere jeden z kódů %1, ne &apos;%2&apos;.</source>
        <translation>--language takes one of the codes %1, not &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Použití: %1 [volby]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>Volby:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Neznámá volba &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Za &apos;%1&apos; chybí hodnota.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; nebere hodnotu.</source>
        <translation>&apos;%1&apos; takes no value.</translation>
    </message>
    <message>
        <source>Vypíše verzi programu.</source>
        <translation>Displays the program&apos;s version.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Porovnání stupnic Fahrenheita, Celsia a Kelvina na třech teploměrech</source>
        <translation>Compare the Fahrenheit, Celsius and Kelvin scales on three thermometers</translation>
    </message>
    <message>
        <source>teplota;teploměr;Fahrenheit;Celsius;Kelvin;fyzika;</source>
        <translation>temperature;thermometer;Fahrenheit;Celsius;Kelvin;physics;</translation>
    </message>
    <message>
        <source>Česky</source>
        <comment>The language&apos;s own name, as its speakers say &apos;in &lt;language&gt;&apos;, for the entry&apos;s choice of the program&apos;s language</comment>
        <translation>In English</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>teplomery: tento program potřebuje grafický displej (X11 nebo Wayland) a žádný se nepodařilo otevřít.
</source>
        <translation>teplomery: this program needs a graphical display (X11 or Wayland), and none could be opened.
</translation>
    </message>
    <message>
        <source>teplomery: grafickou platformu se nepodařilo spustit: %1
</source>
        <translation>teplomery: the graphical platform could not be started: %1
</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>teplomery: další spuštění se k tomuto nedovolá: %1
</source>
        <translation>teplomery: a second launch cannot reach this one: %1
</translation>
    </message>
    <message>
        <source>teplomery: program už běží a neodpovídá.
</source>
        <translation>teplomery: the program is running already, and does not answer.
</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Spustit znovu</source>
        <translation>Start again</translation>
    </message>
    <message>
        <source>Tento prohlížeč teď nekreslí grafiku, kterou program potřebuje (WebGL je vypnuté nebo nepodporované). Zkuste jiný prohlížeč nebo zapněte hardwarovou akceleraci.</source>
        <translation>This browser does not draw the graphics that the program needs (WebGL is off or not supported). Try another browser, or turn on hardware acceleration.</translation>
    </message>
    <message>
        <source>Program se nepodařilo stáhnout celý. Zkontrolujte připojení a načtěte stránku znovu.</source>
        <translation>The program could not be downloaded whole. Check the connection and reload the page.</translation>
    </message>
    <message>
        <source>Tento prohlížeč program nespustí (neumí WebAssembly). Zkuste novější nebo jiný prohlížeč.</source>
        <translation>This browser cannot run the program (it has no WebAssembly). Try a newer or another browser.</translation>
    </message>
    <message>
        <source>Program nečekaně skončil. Načtěte stránku znovu.</source>
        <translation>The program stopped unexpectedly. Reload the page.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Není to 16bitová bitmapa 5-5-5</source>
        <translation>Not a 16-bit 5-5-5 bitmap</translation>
    </message>
    <message>
        <source>Na obrázek není dost paměti</source>
        <translation>Not enough memory for a picture</translation>
    </message>
    <message>
        <source>Obrázek %1 × %2 pixelů, větší než panel</source>
        <translation>Picture of %1 × %2 pixels, larger than the panel</translation>
    </message>
    <message>
        <source>Obrázek v barvách, které panel neumí ukázat</source>
        <translation>Picture in colours the panel cannot show</translation>
    </message>
    <message>
        <source>Obrázek %1 nelze otevřít</source>
        <translation>Cannot open picture %1</translation>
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
        <translation>teplomery: the sound module is missing; the commentary stays silent.
</translation>
    </message>
    <message>
        <source>zvuková knihovna se nespustí</source>
        <translation>the sound library cannot start</translation>
    </message>
    <message>
        <source>nahrávku nelze přečíst</source>
        <translation>the recording cannot be read</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup (%1); komentář zůstane potichu.
</source>
        <translation>teplomery: no sound output (%1); the commentary stays silent.
</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup; komentář zůstane potichu.
</source>
        <translation>teplomery: no sound output found; the commentary stays silent.
</translation>
    </message>
    <message>
        <source>teplomery: nahrávku nelze přečíst; komentář zůstane potichu.
</source>
        <translation>teplomery: the recording cannot be read; the commentary stays silent.
</translation>
    </message>
    <message>
        <source>teplomery: prohlížeč nedovolí zvuk; komentář zůstane potichu.
</source>
        <translation>teplomery: the browser allows no sound; the commentary stays silent.
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Teplota</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Commentary</translation>
    </message>
    <message>
        <source>Zastavit komentář</source>
        <translation>Stop commentary</translation>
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
        <translation>Thermometers</translation>
    </message>
</context>
</TS>
