<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="cs">
<context>
    <name>Application</name>
    <message>
        <source>Nečekaná chyba: %1</source>
        <translation>Неочікувана помилка: %1</translation>
    </message>
    <message>
        <source>Nečekaná chyba</source>
        <translation>Неочікувана помилка</translation>
    </message>
</context>
<context>
    <name>Artwork</name>
    <message>
        <source>Teplotní stupnice</source>
        <translation>Температурні шкали</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Коментар</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>teplomery: %1
Zkuste &apos;teplomery --help&apos;.
</source>
        <translation>teplomery: %1
Спробуйте &apos;teplomery --help&apos;.
</translation>
    </message>
    <message>
        <source>Ukazuje, jak si odpovídají stupnice Fahrenheitova, Celsiova a Kelvinova.
Ctrl+Plus a Ctrl+Minus (nebo Ctrl a kolečko myši) panel zvětšují a zmenšují, Ctrl+0 vrací 100 %.</source>
        <translation>Показує, як відповідають одна одній шкали Фаренгейта, Цельсія та Кельвіна.
Ctrl+Plus і Ctrl+Minus (або Ctrl і коліщатко миші) збільшують і зменшують панель, Ctrl+0 повертає 100 %.</translation>
    </message>
    <message>
        <source>Vypíše tuto nápovědu.</source>
        <translation>Виводить цю довідку.</translation>
    </message>
    <message>
        <source>Ukáže panel ve zvětšení &lt;zoom&gt;: &apos;fit&apos; pro největší krok, který se vejde na obrazovku s okrajem, nebo procenta od %1 do %2. Zvětšení větší než obrazovka se sníží, aby se vešlo.</source>
        <translation>Показує панель у масштабі &lt;zoom&gt;: &apos;fit&apos; — найбільший крок, за якого панель уміщується на екрані з відступом від країв, або відсотки від %1 до %2. Масштаб, більший за екран, зменшується, щоб панель умістилася.</translation>
    </message>
    <message>
        <source>Nečekaný argument &apos;%1&apos;.</source>
        <translation>Неочікуваний аргумент &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--zoom bere &apos;fit&apos; nebo procenta od %1 do %2, ne &apos;%3&apos;.</source>
        <translation>--zoom приймає &apos;fit&apos; або відсотки від %1 до %2, а не &apos;%3&apos;.</translation>
    </message>
    <message>
        <source>teplomery: ?zoom=%1 se nepoužije: %2
</source>
        <translation>teplomery: ?zoom=%1 не застосовується: %2
</translation>
    </message>
    <message>
        <source>teplomery: ?lang=%1 se nepoužije: program má jen %2
</source>
        <translation>teplomery: ?lang=%1 не застосовується: програма має лише %2
</translation>
    </message>
    <message>
        <source>Mluví jazykem &lt;jazyk&gt; (%1), ne jazykem systému.</source>
        <translation>Говорить мовою &lt;мова&gt; (%1), а не мовою системи.</translation>
    </message>
    <message>
        <source>jazyk</source>
        <translation>мова</translation>
    </message>
    <message>
        <source>--language bere jeden z kódů %1, ne &apos;%2&apos;.</source>
        <translation>--language приймає один із кодів %1, а не &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>Použití: %1 [volby]</source>
        <translation>Використання: %1 [параметри]</translation>
    </message>
    <message>
        <source>Volby:</source>
        <translation>Параметри:</translation>
    </message>
    <message>
        <source>Neznámá volba &apos;%1&apos;.</source>
        <translation>Невідомий параметр &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Za &apos;%1&apos; chybí hodnota.</source>
        <translation>Після &apos;%1&apos; бракує значення.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; nebere hodnotu.</source>
        <translation>&apos;%1&apos; не приймає значення.</translation>
    </message>
    <message>
        <source>Vypíše verzi programu.</source>
        <translation>Виводить версію програми.</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Porovnání stupnic Fahrenheita, Celsia a Kelvina na třech teploměrech</source>
        <translation>Порівняння шкал Фаренгейта, Цельсія і Кельвіна на трьох термометрах</translation>
    </message>
    <message>
        <source>teplota;teploměr;Fahrenheit;Celsius;Kelvin;fyzika;</source>
        <translation>температура;термометр;Фаренгейт;Цельсій;Кельвін;фізика;</translation>
    </message>
    <message>
        <source>Česky</source>
        <comment>The language&apos;s own name, as its speakers say &apos;in &lt;language&gt;&apos;, for the entry&apos;s choice of the program&apos;s language</comment>
        <translation>Українською</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>teplomery: tento program potřebuje grafický displej (X11 nebo Wayland) a žádný se nepodařilo otevřít.
</source>
        <translation>teplomery: цій програмі потрібен графічний дисплей (X11 або Wayland), але жодного не вдалося відкрити.
</translation>
    </message>
    <message>
        <source>teplomery: grafickou platformu se nepodařilo spustit: %1
</source>
        <translation>teplomery: не вдалося запустити графічну платформу: %1
</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>teplomery: další spuštění se k tomuto nedovolá: %1
</source>
        <translation>teplomery: новий запуск не може зв’язатися з уже запущеною програмою: %1
</translation>
    </message>
    <message>
        <source>teplomery: program už běží a neodpovídá.
</source>
        <translation>teplomery: програма вже працює і не відповідає.
</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Spustit znovu</source>
        <translation>Запустити знову</translation>
    </message>
    <message>
        <source>Tento prohlížeč teď nekreslí grafiku, kterou program potřebuje (WebGL je vypnuté nebo nepodporované). Zkuste jiný prohlížeč nebo zapněte hardwarovou akceleraci.</source>
        <translation>Цей браузер зараз не показує графіку, потрібну програмі (WebGL вимкнено або не підтримується). Спробуйте інший браузер або ввімкніть апаратне прискорення.</translation>
    </message>
    <message>
        <source>Program se nepodařilo stáhnout celý. Zkontrolujte připojení a načtěte stránku znovu.</source>
        <translation>Не вдалося завантажити програму повністю. Перевірте з’єднання і перезавантажте сторінку.</translation>
    </message>
    <message>
        <source>Tento prohlížeč program nespustí (neumí WebAssembly). Zkuste novější nebo jiný prohlížeč.</source>
        <translation>Цей браузер не запустить програму (він не підтримує WebAssembly). Спробуйте новіший або інший браузер.</translation>
    </message>
    <message>
        <source>Program nečekaně skončil. Načtěte stránku znovu.</source>
        <translation>Програма несподівано завершила роботу. Перезавантажте сторінку.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Není to 16bitová bitmapa 5-5-5</source>
        <translation>Це не 16-бітне растрове зображення 5-5-5</translation>
    </message>
    <message>
        <source>Na obrázek není dost paměti</source>
        <translation>Для зображення не вистачає пам’яті</translation>
    </message>
    <message>
        <source>Obrázek %1 × %2 pixelů, větší než panel</source>
        <translation>Зображення %1 × %2 пікселів, більше за панель</translation>
    </message>
    <message>
        <source>Obrázek v barvách, které panel neumí ukázat</source>
        <translation>Зображення в кольорах, яких панель не може показати</translation>
    </message>
    <message>
        <source>Obrázek %1 nelze otevřít</source>
        <translation>Не вдається відкрити зображення %1</translation>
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
        <translation>teplomery: немає звукового модуля; коментаря не буде чути.
</translation>
    </message>
    <message>
        <source>zvuková knihovna se nespustí</source>
        <translation>звукова бібліотека не запускається</translation>
    </message>
    <message>
        <source>nahrávku nelze přečíst</source>
        <translation>не вдається прочитати запис</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup (%1); komentář zůstane potichu.
</source>
        <translation>teplomery: немає виведення звуку (%1); коментаря не буде чути.
</translation>
    </message>
    <message>
        <source>teplomery: žádný zvukový výstup; komentář zůstane potichu.
</source>
        <translation>teplomery: немає виведення звуку; коментаря не буде чути.
</translation>
    </message>
    <message>
        <source>teplomery: nahrávku nelze přečíst; komentář zůstane potichu.
</source>
        <translation>teplomery: не вдається прочитати запис; коментаря не буде чути.
</translation>
    </message>
    <message>
        <source>teplomery: prohlížeč nedovolí zvuk; komentář zůstane potichu.
</source>
        <translation>teplomery: браузер не дозволяє відтворювати звук; коментаря не буде чути.
</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Teplota</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Komentář</source>
        <translation>Коментар</translation>
    </message>
    <message>
        <source>Zastavit komentář</source>
        <translation>Зупинити коментар</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Фаренгейт</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Цельсій</translation>
    </message>
    <message>
        <source>Kelvin</source>
        <translation>Кельвін</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Teploměry</source>
        <translation>Термометри</translation>
    </message>
</context>
</TS>
