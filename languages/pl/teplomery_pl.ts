<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="cs">
<context>
    <name>Application</name>
    <message>
        <source>Nečekaná chyba: %1</source>
        <translation>Nieoczekiwany błąd: %1</translation>
    </message>
    <message>
        <source>Nečekaná chyba</source>
        <translation>Nieoczekiwany błąd</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>Teplotní stupnice</source>
        <translation>Skale temperatury</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Komentarz</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>teplomery: %1
Zkuste &apos;teplomery --help&apos;.
</source>
        <translation>teplomery: %1
Spróbuj &apos;teplomery --help&apos;.
</translation>
    </message>
    <message>
        <source>Ukazuje, jak si odpovídají stupnice Fahrenheitova, Celsiova a Kelvinova.
Ctrl+Plus a Ctrl+Minus (nebo Ctrl a kolečko myši) panel zvětšují a zmenšují, Ctrl+0 vrací 100 %.</source>
        <translation>Pokazuje, jak odpowiadają sobie skale Fahrenheita, Celsjusza i Kelvina.
Ctrl+Plus i Ctrl+Minus (albo Ctrl i kółko myszy) powiększają i pomniejszają panel, Ctrl+0 przywraca 100 %.</translation>
    </message>
    <message>
        <source>Vypíše tuto nápovědu.</source>
        <translation>Wyświetla tę pomoc.</translation>
    </message>
    <message>
        <source>Ukáže panel ve zvětšení &lt;zoom&gt;: &apos;fit&apos; pro největší krok, který se vejde na obrazovku s okrajem, nebo procenta od %1 do %2. Zvětšení větší než obrazovka se sníží, aby se vešlo.</source>
        <translation>Pokazuje panel w powiększeniu &lt;zoom&gt;: &apos;fit&apos; dla największego stopnia, który mieści się na ekranie z marginesem, albo procenty od %1 do %2. Powiększenie większe niż ekran zostaje zmniejszone tak, aby panel się zmieścił.</translation>
    </message>
    <message>
        <source>Nečekaný argument &apos;%1&apos;.</source>
        <translation>Nieoczekiwany argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--zoom bere &apos;fit&apos; nebo procenta od %1 do %2, ne &apos;%3&apos;.</source>
        <translation>--zoom przyjmuje &apos;fit&apos; albo procenty od %1 do %2, a nie &apos;%3&apos;.</translation>
    </message>
    <message>
        <source>teplomery: ?zoom=%1 se nepoužije: %2
</source>
        <translation>teplomery: ?zoom=%1 zostanie pominięte: %2
</translation>
    </message>
    <message>
        <source>teplomery: ?lang=%1 se nepoužije: program má jen %2
</source>
        <translation>teplomery: ?lang=%1 zostanie pominięte: program ma tylko %2
</translation>
    </message>
    <message>
        <source>Mluví jazykem &lt;jazyk&gt; (%1), ne jazykem systému.</source>
        <translation>Mówi w języku &lt;język&gt; (%1) zamiast języka systemu.</translation>
    </message>
    <message>
        <source>jazyk</source>
        <translation>język</translation>
    </message>
    <message>
        <source>--language bere jeden z kódů %1, ne &apos;%2&apos;.</source>
        <translation>--language przyjmuje jeden z kodów %1, a nie &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Použití: %1 [volby]</source>
        <translation>Użycie: %1 [opcje]</translation>
    </message>
    <message>
        <source>Volby:</source>
        <translation>Opcje:</translation>
    </message>
    <message>
        <source>Neznámá volba &apos;%1&apos;.</source>
        <translation>Nieznana opcja &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Za &apos;%1&apos; chybí hodnota.</source>
        <translation>Po &apos;%1&apos; brakuje wartości.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; nebere hodnotu.</source>
        <translation>&apos;%1&apos; nie przyjmuje wartości.</translation>
    </message>
    <message>
        <source>Vypíše verzi programu.</source>
        <translation>Wyświetla wersję programu.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Porovnání stupnic Fahrenheita, Celsia a Kelvina na třech teploměrech</source>
        <translation>Porównanie skal Fahrenheita, Celsjusza i Kelvina na trzech termometrach</translation>
    </message>
    <message>
        <source>teplota;teploměr;Fahrenheit;Celsius;Kelvin;fyzika;</source>
        <translation>temperatura;termometr;Fahrenheit;Celsjusz;Kelvin;fizyka;</translation>
    </message>
    <message>
        <source>Česky</source>
        <comment>The language&apos;s own name, as its speakers say &apos;in &lt;language&gt;&apos;, for the entry&apos;s choice of the program&apos;s language</comment>
        <translation>Po polsku</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>teplomery: tento program potřebuje grafický displej (X11 nebo Wayland) a žádný se nepodařilo otevřít.
</source>
        <translation>teplomery: ten program potrzebuje graficznego wyświetlacza (X11 albo Wayland), a żadnego nie udało się otworzyć.
</translation>
    </message>
    <message>
        <source>teplomery: grafickou platformu se nepodařilo spustit: %1
</source>
        <translation>teplomery: nie udało się uruchomić platformy graficznej: %1
</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>teplomery: další spuštění se k tomuto nedovolá: %1
</source>
        <translation>teplomery: kolejne uruchomienie nie może połączyć się z już działającym programem: %1
</translation>
    </message>
    <message>
        <source>teplomery: program už běží a neodpovídá.
</source>
        <translation>teplomery: program już działa i nie odpowiada.
</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Spustit znovu</source>
        <translation>Uruchom ponownie</translation>
    </message>
    <message>
        <source>Tento prohlížeč teď nekreslí grafiku, kterou program potřebuje (WebGL je vypnuté nebo nepodporované). Zkuste jiný prohlížeč nebo zapněte hardwarovou akceleraci.</source>
        <translation>Ta przeglądarka nie rysuje teraz grafiki, której potrzebuje program (WebGL jest wyłączony albo nieobsługiwany). Użyj innej przeglądarki albo włącz akcelerację sprzętową.</translation>
    </message>
    <message>
        <source>Program se nepodařilo stáhnout celý. Zkontrolujte připojení a načtěte stránku znovu.</source>
        <translation>Nie udało się pobrać całego programu. Sprawdź połączenie i odśwież stronę.</translation>
    </message>
    <message>
        <source>Tento prohlížeč program nespustí (neumí WebAssembly). Zkuste novější nebo jiný prohlížeč.</source>
        <translation>Ta przeglądarka nie uruchomi programu (nie obsługuje WebAssembly). Użyj nowszej albo innej przeglądarki.</translation>
    </message>
    <message>
        <source>Program nečekaně skončil. Načtěte stránku znovu.</source>
        <translation>Program nieoczekiwanie się zakończył. Odśwież stronę.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Není to 16bitová bitmapa 5-5-5</source>
        <translation>To nie jest 16-bitowa bitmapa 5-5-5</translation>
    </message>
    <message>
        <source>Na obrázek není dost paměti</source>
        <translation>Za mało pamięci na obraz</translation>
    </message>
    <message>
        <source>Obrázek %1 × %2 pixelů, větší než panel</source>
        <translation>Obraz %1 × %2 pikseli, większy niż panel</translation>
    </message>
    <message>
        <source>Obrázek v barvách, které panel neumí ukázat</source>
        <translation>Obraz w kolorach, których panel nie potrafi wyświetlić</translation>
    </message>
    <message>
        <source>Obrázek %1 nelze otevřít</source>
        <translation>Nie można otworzyć obrazu %1</translation>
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
        <translation>teplomery: brak modułu dźwięku; komentarza nie będzie słychać.
</translation>
    </message>
    <message>
        <source>zvuková knihovna se nespustí</source>
        <translation>nie można uruchomić biblioteki dźwięku</translation>
    </message>
    <message>
        <source>nahrávku nelze přečíst</source>
        <translation>nie można odczytać nagrania</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup (%1); komentář zůstane potichu.
</source>
        <translation>teplomery: brak wyjścia dźwięku (%1); komentarza nie będzie słychać.
</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup; komentář zůstane potichu.
</source>
        <translation>teplomery: brak wyjścia dźwięku; komentarza nie będzie słychać.
</translation>
    </message>
    <message>
        <source>teplomery: nahrávku nelze přečíst; komentář zůstane potichu.
</source>
        <translation>teplomery: nie można odczytać nagrania; komentarza nie będzie słychać.
</translation>
    </message>
    <message>
        <source>teplomery: prohlížeč nedovolí zvuk; komentář zůstane potichu.
</source>
        <translation>teplomery: przeglądarka nie pozwala na dźwięk; komentarza nie będzie słychać.
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Teplota</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Komentarz</translation>
    </message>
    <message>
        <source>Zastavit komentář</source>
        <translation>Zatrzymaj komentarz</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Celsjusz</translation>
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
        <translation>Termometry</translation>
    </message>
</context>
</TS>
