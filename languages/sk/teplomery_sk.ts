<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sk" sourcelanguage="cs">
<context>
    <name>Application</name>
    <message>
        <source>Nečekaná chyba: %1</source>
        <translation>Neočakávaná chyba: %1</translation>
    </message>
    <message>
        <source>Nečekaná chyba</source>
        <translation>Neočakávaná chyba</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>Teplotní stupnice</source>
        <translation>Teplotné stupnice</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Komentár</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>teplomery: %1
Zkuste &apos;teplomery --help&apos;.
</source>
        <translation>teplomery: %1
Skúste &apos;teplomery --help&apos;.
</translation>
    </message>
    <message>
        <source>Ukazuje, jak si odpovídají stupnice Fahrenheitova, Celsiova a Kelvinova.
Ctrl+Plus a Ctrl+Minus (nebo Ctrl a kolečko myši) panel zvětšují a zmenšují, Ctrl+0 vrací 100 %.</source>
        <translation>Ukazuje, ako si zodpovedajú Fahrenheitova, Celziova a Kelvinova stupnica.
Ctrl+Plus a Ctrl+Minus (alebo Ctrl a koliesko myši) panel zväčšujú a zmenšujú, Ctrl+0 vracia 100 %.</translation>
    </message>
    <message>
        <source>Vypíše tuto nápovědu.</source>
        <translation>Vypíše túto pomoc.</translation>
    </message>
    <message>
        <source>Ukáže panel ve zvětšení &lt;zoom&gt;: &apos;fit&apos; pro největší krok, který se vejde na obrazovku s okrajem, nebo procenta od %1 do %2. Zvětšení větší než obrazovka se sníží, aby se vešlo.</source>
        <translation>Ukáže panel vo zväčšení &lt;zoom&gt;: &apos;fit&apos; pre najväčší krok, ktorý sa zmestí na obrazovku s okrajom, alebo percentá od %1 do %2. Zväčšenie väčšie ako obrazovka sa zníži, aby sa zmestilo.</translation>
    </message>
    <message>
        <source>Nečekaný argument &apos;%1&apos;.</source>
        <translation>Neočakávaný argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--zoom bere &apos;fit&apos; nebo procenta od %1 do %2, ne &apos;%3&apos;.</source>
        <translation>--zoom prijíma &apos;fit&apos; alebo percentá od %1 do %2, nie &apos;%3&apos;.</translation>
    </message>
    <message>
        <source>teplomery: ?zoom=%1 se nepoužije: %2
</source>
        <translation>teplomery: ?zoom=%1 sa nepoužije: %2
</translation>
    </message>
    <message>
        <source>teplomery: ?lang=%1 se nepoužije: program má jen %2
</source>
        <translation>teplomery: ?lang=%1 sa nepoužije: program má len %2
</translation>
    </message>
    <message>
        <source>Mluví jazykem &lt;jazyk&gt; (%1), ne jazykem systému.</source>
        <translation>Hovorí jazykom &lt;jazyk&gt; (%1), nie jazykom systému.</translation>
    </message>
    <message>
        <source>jazyk</source>
        <translation>jazyk</translation>
    </message>
    <message>
        <source>--language bere jeden z kódů %1, ne &apos;%2&apos;.</source>
        <translation>--language prijíma jeden z kódov %1, nie &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Použití: %1 [volby]</source>
        <translation>Použitie: %1 [voľby]</translation>
    </message>
    <message>
        <source>Volby:</source>
        <translation>Voľby:</translation>
    </message>
    <message>
        <source>Neznámá volba &apos;%1&apos;.</source>
        <translation>Neznáma voľba &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Za &apos;%1&apos; chybí hodnota.</source>
        <translation>Za &apos;%1&apos; chýba hodnota.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; nebere hodnotu.</source>
        <translation>&apos;%1&apos; neberie hodnotu.</translation>
    </message>
    <message>
        <source>Vypíše verzi programu.</source>
        <translation>Vypíše verziu programu.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Porovnání stupnic Fahrenheita, Celsia a Kelvina na třech teploměrech</source>
        <translation>Porovnanie stupníc Fahrenheita, Celzia a Kelvina na troch teplomeroch</translation>
    </message>
    <message>
        <source>teplota;teploměr;Fahrenheit;Celsius;Kelvin;fyzika;</source>
        <translation>teplota;teplomer;Fahrenheit;Celzius;Kelvin;fyzika;</translation>
    </message>
    <message>
        <source>Česky</source>
        <comment>The language&apos;s own name, as its speakers say &apos;in &lt;language&gt;&apos;, for the entry&apos;s choice of the program&apos;s language</comment>
        <translation>Po slovensky</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>teplomery: tento program potřebuje grafický displej (X11 nebo Wayland) a žádný se nepodařilo otevřít.
</source>
        <translation>teplomery: tento program potrebuje grafický displej (X11 alebo Wayland) a žiadny sa nepodarilo otvoriť.
</translation>
    </message>
    <message>
        <source>teplomery: grafickou platformu se nepodařilo spustit: %1
</source>
        <translation>teplomery: grafickú platformu sa nepodarilo spustiť: %1
</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>teplomery: další spuštění se k tomuto nedovolá: %1
</source>
        <translation>teplomery: ďalšie spustenie sa s týmto nespojí: %1
</translation>
    </message>
    <message>
        <source>teplomery: program už běží a neodpovídá.
</source>
        <translation>teplomery: program už beží a neodpovedá.
</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Spustit znovu</source>
        <translation>Spustiť znova</translation>
    </message>
    <message>
        <source>Tento prohlížeč teď nekreslí grafiku, kterou program potřebuje (WebGL je vypnuté nebo nepodporované). Zkuste jiný prohlížeč nebo zapněte hardwarovou akceleraci.</source>
        <translation>Tento prehliadač teraz nekreslí grafiku, ktorú program potrebuje (WebGL je vypnuté alebo nepodporované). Skúste iný prehliadač alebo zapnite hardvérovú akceleráciu.</translation>
    </message>
    <message>
        <source>Program se nepodařilo stáhnout celý. Zkontrolujte připojení a načtěte stránku znovu.</source>
        <translation>Program sa nepodarilo stiahnuť celý. Skontrolujte pripojenie a načítajte stránku znova.</translation>
    </message>
    <message>
        <source>Tento prohlížeč program nespustí (neumí WebAssembly). Zkuste novější nebo jiný prohlížeč.</source>
        <translation>Tento prehliadač program nespustí (nepodporuje WebAssembly). Skúste novší alebo iný prehliadač.</translation>
    </message>
    <message>
        <source>Program nečekaně skončil. Načtěte stránku znovu.</source>
        <translation>Program nečakane skončil. Načítajte stránku znova.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Není to 16bitová bitmapa 5-5-5</source>
        <translation>Nie je to 16-bitová bitmapa 5-5-5</translation>
    </message>
    <message>
        <source>Na obrázek není dost paměti</source>
        <translation>Na obrázok nie je dosť pamäte</translation>
    </message>
    <message>
        <source>Obrázek %1 × %2 pixelů, větší než panel</source>
        <translation>Obrázok %1 × %2 pixelov, väčší ako panel</translation>
    </message>
    <message>
        <source>Obrázek v barvách, které panel neumí ukázat</source>
        <translation>Obrázok vo farbách, ktoré panel nevie zobraziť</translation>
    </message>
    <message>
        <source>Obrázek %1 nelze otevřít</source>
        <translation>Obrázok %1 sa nedá otvoriť</translation>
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
        <translation>teplomery: chýba zvukový modul; komentár nebude počuť.
</translation>
    </message>
    <message>
        <source>zvuková knihovna se nespustí</source>
        <translation>zvuková knižnica sa nespustí</translation>
    </message>
    <message>
        <source>nahrávku nelze přečíst</source>
        <translation>nahrávku sa nedá prečítať</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup (%1); komentář zůstane potichu.
</source>
        <translation>teplomery: žiadny zvukový výstup (%1); komentár nebude počuť.
</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup; komentář zůstane potichu.
</source>
        <translation>teplomery: žiadny zvukový výstup; komentár nebude počuť.
</translation>
    </message>
    <message>
        <source>teplomery: nahrávku nelze přečíst; komentář zůstane potichu.
</source>
        <translation>teplomery: nahrávku sa nedá prečítať; komentár nebude počuť.
</translation>
    </message>
    <message>
        <source>teplomery: prohlížeč nedovolí zvuk; komentář zůstane potichu.
</source>
        <translation>teplomery: prehliadač nepovolí zvuk; komentár nebude počuť.
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Teplota</source>
        <translation>Teplota</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zavrieť</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Komentár</translation>
    </message>
    <message>
        <source>Zastavit komentář</source>
        <translation>Zastaviť komentár</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Celzius</translation>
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
        <translation>Teplomery</translation>
    </message>
</context>
</TS>
