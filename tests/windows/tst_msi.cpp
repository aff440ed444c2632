// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The MSI that school IT deploys (tools/windows/msi.sh): its tables as
// Windows Installer reads them, checked with msiinfo in place of the
// validation Linux has not got; its signature with a throw-away certificate;
// and under Wine, in a fresh 64-bit prefix of its own, the silent
// installation, the shortcut and the program it starts, the Add/Remove
// Programs entry, the upgrade to a newer version, the refused older one, and
// the removal that leaves nothing. Runs only where the Windows toolchain has
// been made, as tst_wine does; the test stages the folder itself.

#include "desktop.h"
#include "winetest.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtEndian>

#include <memory>

using namespace WineTest;

namespace {

// The Windows form of the folder, compared as it stands with what the shortcut and the registry
// say. Where the test reads the files themselves, unixPath() turns it into a folder inside the
// prefix.
const QString installDir = QStringLiteral("C:\\Program Files\\Teploměry");
// Exported whole, with the entries of whatever else is installed; uninstallEntries() picks out the
// ones that matter by their DisplayName.
const QString uninstallKey
    = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
// Goes into the certificate's subject in makeCertificate() and is looked for again in signing() in
// the signature taken out of the file, so both ends have to use this one constant.
const QString certificateName = QStringLiteral("Teplomery test signer");

struct Result {
    int status = -1; // -1 when the command did not end normally in time
    QString output;
};

// Blocks until the command ends or its time is up. Errors are merged into the output, so a failed
// check can print one text that tells the whole story. Callers have to look at the status
// themselves, as nothing here fails the test.
Result run(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), int milliseconds = 10 * 60 * 1000)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Result result;
    // False when the time ran out, and also when the program could not be started at all; either
    // way the status stays -1, which no check takes for success. A crash leaves -1 too, since only
    // a normal exit has a code worth reading.
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        process.waitForFinished(10000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.status = process.exitCode();
    }
    // Read in each case, so a command that was killed still shows how far it got.
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// Every file below a folder, by its path there, with its contents.
QMap<QString, QByteArray> tree(const QString &folder)
{
    // A QMap keeps its keys sorted, so the keys of two trees can be compared as lists whatever
    // order the folders were read in. Empty folders do not appear, since only files are entered.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

// The rows of one of the package's tables, as msiinfo exports them: the
// first three lines name the columns, their types and the table.
QList<QStringList> table(const QString &msi, const QString &name)
{
    // The output is cut at \r\n, the line end of msiinfo's export, so a bare \n inside a cell does
    // not break a row in two.
    const Result exported = run(QStringLiteral("msiinfo"), {QStringLiteral("export"), msi, name});
    QList<QStringList> rows;
    const QStringList lines = exported.output.split(QStringLiteral("\r\n"));
    // Index 3 is the first row after the three heading lines. The line end after the last row
    // leaves an empty string behind it, which is skipped. A table with headings only therefore
    // gives an empty list.
    for (qsizetype i = 3; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            rows.append(lines[i].split(u'\t'));
    return rows;
}

// The first column serves as the key, and columns count from 0; the first row that fits wins. A
// missing row gives a text that names the key, so a failed comparison explains itself, and toInt()
// makes 0 of that text, which olderVersionGoesFirst() relies on.
QString cell(const QList<QStringList> &rows, const QString &key, int column)
{
    for (const QStringList &row : rows)
        if (!row.isEmpty() && row[0] == key && column < row.size())
            return row[column];
    return QStringLiteral("(no row %1)").arg(key);
}

// Taken from the installer's source rather than repeated here, so the two cannot drift apart.
// Empty when the file cannot be opened or the definition is not written exactly so, with capital
// hexadecimal digits; properties() checks for that.
QString upgradeCode()
{
    QFile wxs(QStringLiteral(TEPLOMERY_SOURCE_DIR "/tools/windows/teplomery.wxs"));
    if (!wxs.open(QIODevice::ReadOnly))
        return {};
    // The raw string needs its own delimiter, re, because the pattern itself contains a bracket
    // followed by a quote, which would end a plain one.
    const QRegularExpression define(QString::fromLatin1(R"re(<\?define UpgradeCode = "([0-9A-F-]{36})"\?>)re"));
    return define.match(QString::fromUtf8(wxs.readAll())).captured(1);
}

// A name-based UUID: the UpgradeCode is the namespace and the version text the name, so one
// version has the same code at each call and another version has another. The package must derive
// its code in the same way, which properties() compares. Braces and capitals are the form used in
// the MSI's tables and as the name of the Uninstall subkey.
QString productCode(const QString &version)
{
    return QUuid::createUuidV5(QUuid::fromString(upgradeCode()), version).toString(QUuid::WithBraces).toUpper();
}

// Raises the last part as a number, not as text: 1.4.2 becomes 1.4.3, and 1.4.9 becomes 1.4.10.
QString bumped(const QString &version)
{
    QStringList parts = version.split(u'.');
    parts.last() = QString::number(parts.last().toInt() + 1);
    return parts.join(u'.');
}

// The string values under a key, its subkeys included, as `reg export`
// writes them: key path → value name → value.
using Registry = QMap<QString, QMap<QString, QString>>;

// Goes line by line and remembers the last key seen, to which the values that follow belong. Lines
// that are neither a key nor a value of a known form, such as the heading, are passed over.
Registry parseRegistry(const QString &exported)
{
    Registry keys;
    QString key;
    // Group 1 is the name, group 2 a string, group 3 a dword with its prefix kept. Inside the
    // quotes a backslash takes the next character with it, so an escaped quote does not end the
    // string. Values of other types, and strings continued on another line, do not match.
    static const QRegularExpression value(
        QString::fromLatin1(R"re(^"((?:[^"\\]|\\.)*)"=(?:"((?:[^"\\]|\\.)*)"|(dword:[0-9a-f]{8}))$)re"));
    for (const QString &line : exported.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            key = line.mid(1, line.size() - 2);
            // Enters the key even if no value follows, so that it is known to exist.
            keys[key];
        } else if (const QRegularExpressionMatch m = value.match(line); m.hasMatch() && !key.isEmpty()) {
            // Only one of the two groups can have matched. An empty string value leaves both empty
            // and is entered as an empty text.
            QString data = m.captured(3).isEmpty() ? m.captured(2) : m.captured(3);
            // The export doubles each backslash of a path: C:\\Program Files\\x in the file
            // becomes C:\Program Files\x here, which can be compared with installDir.
            keys[key][m.captured(1)] = data.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        }
    }
    return keys;
}

// What a shell link says of its target: whether it is advertised (and so
// names a feature, not a file), the working folder, the target as the ANSI
// path of its link information, and the names along its item list.
struct ShellLink {
    // Stays false when the file is absent, has another header, or ends before the parts that its
    // flags announce.
    bool valid = false;
    bool advertised = false;
    QString workingFolder;
    QString basePath;
    // The bytes of the list as they stand, without the size in front. They are searched for names
    // in UTF-16 and not taken apart.
    QByteArray items;
};

// Walks the link file with one offset, at. After the fixed header come optional parts in a fixed
// order, and the flags tell which are there. A part that is not wanted still has to be measured
// and stepped over, or everything after it would be read from the wrong place.
ShellLink readShellLink(const QString &path)
{
    QFile file(path);
    ShellLink link;
    if (!file.open(QIODevice::ReadOnly))
        return link;
    const QByteArray data = file.readAll();
    // Both readers give 0 for a number that would reach beyond the end, so a short file yields
    // empty lengths here and is judged at the end by the offset.
    const auto u16 = [&data](qsizetype at) {
        return at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
    };
    const auto u32 = [&data](qsizetype at) {
        return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0;
    };
    // The header is 76 bytes long and begins with its own length, which serves to recognise the
    // format.
    if (data.size() < 76 || u32(0) != 76)
        return link;
    // The flags follow the length (4 bytes) and the class identifier (16 bytes), hence offset 20.
    const quint32 flags = u32(20);
    link.advertised = flags & 0x1000; // HasDarwinID
    qsizetype at = 76;
    if (flags & 0x1) { // HasLinkTargetIDList
        // The size in front of the list does not count its own two bytes, so both the start and
        // the step add 2: with a size of 100 the next part begins at 76 + 102 = 178.
        link.items = data.mid(at + 2, u16(at));
        at += 2 + u16(at);
    }
    if (flags & 0x2) { // HasLinkInfo
        // Unlike the list above, this size includes itself, so the step below adds nothing to it.
        const quint32 size = u32(at);
        // The number at byte 16 is an offset from the start of this part, and the path there runs
        // up to a zero byte. It is read as Latin-1, which has no ě, so the folder's name does not
        // come out right and shortcutStartsProgram() compares only the path's two ends.
        if (u32(at + 8) & 0x1) // VolumeIDAndLocalBasePath
            link.basePath = QString::fromLatin1(data.constData() + at + u32(at + 16));
        at += size;
    }
    const bool unicode = flags & 0x80;
    // The strings in their order: name, relative path, working folder, ...
    for (const quint32 bit : {0x4u, 0x8u, 0x10u}) {
        // An absent string takes no room at all, not even a length, so there is nothing to step
        // over.
        if (!(flags & bit))
            continue;
        // Counts characters, not bytes: ten characters take 2 + 20 bytes in Unicode and 2 + 10
        // otherwise. The name and the relative path are read only to get past them to the working
        // folder.
        const int count = u16(at);
        const QString text = unicode
            ? QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData() + at + 2), count)
            : QString::fromLatin1(data.constData() + at + 2, count);
        at += 2 + count * (unicode ? 2 : 1);
        if (bit == 0x10) { // as Windows Installer gives it, with a backslash at the end
            // Zero characters are dropped first, since one at the end would hide the backslash
            // from the check below. Without the backslash the folder can be compared with
            // installDir directly.
            link.workingFolder = QString(text).remove(QChar(0));
            if (link.workingFolder.endsWith(u'\\'))
                link.workingFolder.chop(1);
        }
    }
    // The lengths come from the file itself; if they lead past its end, it was cut short or
    // misread.
    link.valid = at <= data.size();
    return link;
}

// A path of this machine as Wine's programs take it: on drive Z:.
QString onZ(const QString &path)
{
    // Takes an absolute path. On Linux toNativeSeparators() changes nothing, so the slashes stay:
    // /tmp/a.msi becomes Z:/tmp/a.msi.
    return QStringLiteral("Z:") + QDir::toNativeSeparators(path);
}

// Two bytes for each UTF-16 unit in this machine's byte order, without a terminating zero. Callers
// that need the end of the string to match add the zero themselves.
QByteArray utf16(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// A value of the .exe's version resource: the UTF-16 string after its name.
QString versionValue(const QByteArray &exe, const QString &name)
{
    // The name's terminating zero is part of what is sought, so that a longer name beginning with
    // the same letters does not match.
    const QByteArray key = utf16(name) + QByteArray(2, '\0');
    qsizetype at = exe.indexOf(key);
    if (at < 0)
        return {};
    at += key.size();
    // A name that ends at offset 1002 has its value at 1004. Only zeros are skipped, so the loop
    // cannot eat into the value if the padding is less than expected.
    while (at % 4 != 0 && at + 1 < exe.size() && exe[at] == '\0' && exe[at + 1] == '\0')
        at += 2; // values are aligned to 32 bits
    QString value;
    // Goes on to the two zero bytes that end the value, or to the end of the file if there are
    // none.
    for (; at + 1 < exe.size() && (exe[at] != '\0' || exe[at + 1] != '\0'); at += 2)
        value += QChar(qFromLittleEndian<quint16>(exe.constData() + at));
    return value;
}

} // namespace

// Qt Test runs the slots in the order of their declaration, and from installsSilently() on each
// one starts from what the one before left in the prefix: installed, started, listed, upgraded,
// downgrade refused, removed. These must keep their order and cannot be run singly. The slots
// before them only read the built files or work on copies. The staged folders are the measure for
// what is installed, so no slot may change them.
class TestMsi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void properties_data();
    void properties();
    void summaryIsX64();
    void everyComponentIs64Bit();
    void olderVersionGoesFirst();
    void namesInCentralEuropeanCodePage();
    void nothingRunsButInstallerActions();
    void exeCarriesVersion_data();
    void exeCarriesVersion();
    void signing_data();
    void signing();
    void installsSilently();
    void shortcutStartsProgram();
    void uninstallEntry();
    void upgradeReplacesOlder();
    void olderIsRefused();
    void removalLeavesNothing();

private:
    QProcessEnvironment wineEnvironment() const;
    Result wine(const QStringList &arguments) const;
    // Installed programs of the name Teploměry: Uninstall subkey → its values.
    Registry uninstallEntries() const;
    QString unixPath(const QString &windowsPath) const;
    QString userFolder() const;
    QString makeCertificate(const QString &folder, const QString &password) const;

    // Handed to both package.sh and msi.sh; the staged folder, product.txt and the MSI all lie in
    // it. It is in the build tree and outlives the test.
    QString m_build;
    QString m_stage;
    QString m_msi;
    // The package of the raised version, made from m_newerStage; the upgrade and the removal use
    // it.
    QString m_newer;
    QString m_newerStage;
    QString m_version;
    // What msi.sh printed for m_msi, kept because summaryIsX64() searches it for warnings later.
    QString m_buildOutput;
    // The KEY=value lines of product.txt, from which the publisher and the address expected in the
    // registry are taken.
    QMap<QString, QString> m_product;
    // Holds the Wine prefix, the home, the newer stage and the logs, and is deleted with the
    // object. As m_desktop is declared after it, the desktop is destroyed first, while the folder
    // still exists.
    QTemporaryDir m_root;
    std::unique_ptr<Desktop> m_desktop;
};

// Does all the slow work once: stages the folder, builds both packages and makes the prefix. A
// skip or a failure here keeps the other slots from running, so they may take its results for
// granted.
void TestMsi::initTestCase()
{
    if (const QString why = untestable(QStringLiteral("the MSI is not tested")); !why.isEmpty())
        QSKIP(qPrintable(why));
    // Looked up before anything is built, so a machine that lacks a tool skips at once and names
    // the tool.
    for (const char *tool :
         {"wine", "wineserver", "wixl", "msiinfo", "msibuild", "osslsigncode", "openssl", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed: the MSI is not tested.").arg(QLatin1String(tool))));
    QVERIFY(m_root.isValid());

    // The folder, staged from these sources with no certificate.
    QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    // A certificate set in the developer's own environment would get the files signed, and
    // signing() expects the originals to carry no signature.
    plain.remove(QStringLiteral("TEPLOMERY_SIGN_PFX"));
    m_build = QStringLiteral(TEPLOMERY_BINARY_DIR "/windows-msi");
    // Given thirty minutes instead of the usual ten.
    Result staged = run(QStringLiteral("bash"),
                        {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tools/windows/package.sh"), m_build}, plain,
                        30 * 60 * 1000);
    QVERIFY2(staged.status == 0, qPrintable(staged.output));
    m_stage = m_build + QStringLiteral("/teplomery-windows-x86_64");

    QFile product(m_build + QStringLiteral("/product.txt"));
    QVERIFY(product.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(product.readAll()).split(u'\n', Qt::SkipEmptyParts))
        m_product.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    m_version = m_product.value(QStringLiteral("VERSION"));
    // The version in product.txt must be the one this test was compiled with, since both the MSI's
    // file name and the expected product codes depend on it.
    QCOMPARE(m_version, QStringLiteral(TEPLOMERY_VERSION));

    QElapsedTimer building;
    building.start();
    const Result built = run(QStringLiteral("bash"),
                             {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tools/windows/msi.sh"), m_build}, plain);
    QVERIFY2(built.status == 0, qPrintable(built.output));
    m_buildOutput = built.output;
    m_msi = m_build + QStringLiteral("/teplomery-%1-x86_64.msi").arg(m_version);
    qInfo("MSI built in %.1f s, %.1f MB", building.elapsed() / 1000.0, QFileInfo(m_msi).size() / 1e6);

    // A newer version, with one file fewer and one more than this one.
    m_newerStage = m_root.filePath(QStringLiteral("newer"));
    // The target must not exist yet: cp -r would otherwise put the folder inside it, and the newer
    // package would be staged one level too high.
    QVERIFY(run(QStringLiteral("cp"), {QStringLiteral("-r"), m_stage, m_newerStage}).status == 0);
    // One file gone and one added let upgradeReplacesOlder() see both that the old files are
    // removed and that new ones arrive.
    QVERIFY(QFile::remove(m_newerStage + QStringLiteral("/fonts/LICENCE-Liberation.txt")));
    QFile added(m_newerStage + QStringLiteral("/fonts/LICENCE.txt"));
    QVERIFY(added.open(QIODevice::WriteOnly) && added.write("Liberation fonts: SIL Open Font License 1.1\n") > 0);
    // Closed before msi.sh reads the folder, so that the text is on disk and not in a buffer.
    added.close();
    m_newer = m_root.filePath(QStringLiteral("teplomery-newer.msi"));
    // Same script and build folder as before; the options replace the stage, the version and the
    // output, so m_msi is not overwritten.
    const Result newer = run(QStringLiteral("bash"),
                             {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tools/windows/msi.sh"), QStringLiteral("--stage"),
                              m_newerStage, QStringLiteral("--version"), bumped(m_version), QStringLiteral("--output"),
                              m_newer, m_build},
                             plain);
    QVERIFY2(newer.status == 0, qPrintable(newer.output));

    // A fresh 64-bit prefix, whose user folders are its own rather than
    // links to a home: nothing the packages do lands on this machine.
    m_desktop = std::make_unique<Desktop>();
    // Has to come before the first wine(), whose environment is taken from this desktop. start()
    // returns what went wrong, so an empty string means success.
    QCOMPARE(m_desktop->start(), QString());
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("home"))));
    const Result boot = wine({QStringLiteral("wineboot"), QStringLiteral("--init")});
    QVERIFY2(boot.status == 0, qPrintable(boot.output));
    // Wine is stopped before its user folders are altered underneath it.
    stopWine(m_root.filePath(QStringLiteral("prefix")));
    const QString user = userFolder();
    QVERIFY(!user.isEmpty());
    for (const QFileInfo &entry : QDir(user).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink()) {
            // Removes the link itself, not the folder it points to; a real folder of the same name
            // takes its place, so that programs find the path they expect.
            QVERIFY(QFile::remove(entry.filePath()));
            QVERIFY(QDir().mkpath(entry.filePath()));
        }
    }
}

void TestMsi::cleanupTestCase()
{
    // Ends what still runs in the prefix before the destructor of m_root deletes it, also when a
    // slot failed halfway.
    if (m_root.isValid())
        stopWine(m_root.filePath(QStringLiteral("prefix")));
}

// Needs m_desktop, so it may be called only after initTestCase() has made it. Each Wine program
// gets this same environment, and with it the same prefix.
QProcessEnvironment TestMsi::wineEnvironment() const
{
    QProcessEnvironment env = m_desktop->environment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the Windows build has only its own platform
    env.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("WINEPREFIX"), m_root.filePath(QStringLiteral("prefix")));
    env.insert(QStringLiteral("WINEARCH"), QStringLiteral("win64"));
    // Silences Wine's own messages, so the output shown on a failure is the program's.
    env.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // No menu entries or icons on this machine's desktop, and no prompts for
    // Wine's .NET and HTML engines.
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("winemenubuilder.exe=d;mscoree,mshtml="));
    env.insert(QStringLiteral("WINEQT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    return env;
}

Result TestMsi::wine(const QStringList &arguments) const
{
    return run(QStringLiteral("wine"), arguments, wineEnvironment());
}

// Wine names the folder after the account that runs it, so it is found by leaving out Public. In a
// fresh prefix one other is expected; with several, the first by name is taken, and with none the
// result is empty.
QString TestMsi::userFolder() const
{
    const QDir users(m_root.filePath(QStringLiteral("prefix/drive_c/users")));
    for (const QString &name : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name != QStringLiteral("Public"))
            return users.filePath(name);
    return {};
}

// Takes an absolute path with a drive letter: C:\Program Files\x becomes prefix/drive_c/Program
// Files/x. The first two characters are the drive, and what is left already begins with a slash.
QString TestMsi::unixPath(const QString &windowsPath) const
{
    QString path = windowsPath;
    path.replace(u'\\', u'/');
    return m_root.filePath(QStringLiteral("prefix/drive_") + path.left(1).toLower() + path.mid(2));
}

Registry TestMsi::uninstallEntries() const
{
    const QString file = m_root.filePath(QStringLiteral("uninstall.reg"));
    // An export left by an earlier call would otherwise be read again if this one failed, and show
    // entries that are out of date.
    QFile::remove(file);
    wine({QStringLiteral("reg"), QStringLiteral("export"), uninstallKey, onZ(file)});
    QFile exported(file);
    if (!exported.open(QIODevice::ReadOnly))
        return {};
    // The length is halved below because fromUtf16() counts 16-bit units, not bytes.
    const QByteArray data = exported.readAll();
    // reg export writes UTF-16 with a byte order mark.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData()), data.size() / 2);
    // The subkey's name is the last part of the path and, for an MSI, the product code; callers
    // compare the whole list of names, so a second entry left behind is noticed too.
    Registry entries;
    const Registry keys = parseRegistry(text);
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it->value(QStringLiteral("DisplayName")) == QStringLiteral("Teploměry"))
            entries.insert(it.key().section(u'\\', -1), *it);
    return entries;
}

void TestMsi::properties_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("expected");

    QTest::newRow("per machine") << "ALLUSERS"
                                 << "1";
    QTest::newRow("the project's version") << "ProductVersion" << TEPLOMERY_VERSION;
    QTest::newRow("the fixed UpgradeCode")
        << "UpgradeCode" << QUuid::fromString(upgradeCode()).toString(QUuid::WithBraces).toUpper();
    QTest::newRow("the version's own ProductCode") << "ProductCode" << productCode(TEPLOMERY_VERSION);
    QTest::newRow("no Modify button") << "ARPNOMODIFY"
                                      << "1";
    QTest::newRow("the icon in Add/Remove Programs") << "ARPPRODUCTICON"
                                                     << "teplomery.ico";
}

void TestMsi::properties()
{
    QFETCH(QString, property);
    QFETCH(QString, expected);
    // Checked first, because the expected UpgradeCode and ProductCode are both derived from it and
    // would mean nothing without it.
    QVERIFY(!upgradeCode().isEmpty());
    QCOMPARE(cell(table(m_msi, QStringLiteral("Property")), property, 1), expected);
}

void TestMsi::summaryIsX64()
{
    const Result summary = run(QStringLiteral("msiinfo"), {QStringLiteral("suminfo"), m_msi});
    QCOMPARE(summary.status, 0);
    // The line ends on both sides make it match the whole line, so a further platform or language
    // in the template would fail.
    QVERIFY2(summary.output.contains(QStringLiteral("\nTemplate: x64;1033\n")), qPrintable(summary.output));
    // And the build said nothing: wixl's warnings mean something was dropped.
    QVERIFY2(!m_buildOutput.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive)
                 && !m_buildOutput.contains(QStringLiteral("CRITICAL")),
             qPrintable(m_buildOutput));
}

void TestMsi::everyComponentIs64Bit()
{
    const QList<QStringList> components = table(m_msi, QStringLiteral("Component"));
    // One component for each staged file and three besides: 40 files have to give 43. A file that
    // is staged but not packed, or a component added to the package, shows up here; in the latter
    // case the 3 has to follow.
    QCOMPARE(components.size(), tree(m_stage).size() + 3); // the files, the shortcuts, the Add/Remove icon
    for (const QStringList &component : components) {
        // Keeps the index below within the row if the export is not as expected; the attributes
        // are in the fourth column.
        QVERIFY(component.size() > 3);
        // The attributes are a sum of bits, so the bit is tested and not the whole number: 260 =
        // 256 + 4 passes, 4 alone does not.
        QVERIFY2(component[3].toInt() & 256, qPrintable(component.join(u' '))); // msidbComponentAttributes64bit
    }
}

void TestMsi::olderVersionGoesFirst()
{
    // The third column is the action's sequence number. An action that is absent reads as 0, which
    // breaks the chain of comparisons below wherever it stands. In this place the old version is
    // removed completely before the new one begins its own installation.
    const QList<QStringList> sequence = table(m_msi, QStringLiteral("InstallExecuteSequence"));
    const int validate = cell(sequence, QStringLiteral("InstallValidate"), 2).toInt();
    const int remove = cell(sequence, QStringLiteral("RemoveExistingProducts"), 2).toInt();
    const int initialize = cell(sequence, QStringLiteral("InstallInitialize"), 2).toInt();
    QVERIFY2(validate > 0 && validate < remove && remove < initialize,
             qPrintable(QStringLiteral("InstallValidate %1, RemoveExistingProducts %2, InstallInitialize %3")
                            .arg(validate)
                            .arg(remove)
                            .arg(initialize)));
    // Newer versions are found to be removed, older ones to refuse.
    const QList<QStringList> upgrades = table(m_msi, QStringLiteral("Upgrade"));
    // Two searches, both for this product's own UpgradeCode; a row with another code would reach
    // for some other program.
    QCOMPARE(upgrades.size(), 2);
    for (const QStringList &row : upgrades)
        QCOMPARE(row[0], QUuid::fromString(upgradeCode()).toString(QUuid::WithBraces).toUpper());
}

void TestMsi::namesInCentralEuropeanCodePage()
{
    // The code page is recorded, so that every Windows reads the ě alike.
    const Result codepage = run(QStringLiteral("msiinfo"),
                                {QStringLiteral("export"), m_msi, QStringLiteral("_ForceCodepage")});
    // Searched in the raw output, as table() would drop the first three lines.
    QVERIFY2(codepage.output.contains(QStringLiteral("1250\t_ForceCodepage")), qPrintable(codepage.output));
    // The third column is the folder's name. It is compared whole, so a short 8.3 name in front of
    // the long one would fail.
    QCOMPARE(cell(table(m_msi, QStringLiteral("Directory")), QStringLiteral("INSTALLDIR"), 2),
             QStringLiteral("Teploměry"));
    QCOMPARE(cell(table(m_msi, QStringLiteral("Property")), QStringLiteral("ProductName"), 1),
             QStringLiteral("Teploměry"));
}

void TestMsi::nothingRunsButInstallerActions()
{
    // CustomAction would list what the package runs of its own, and Binary the embedded files such
    // actions are often taken from; with no rows in either, only Windows Installer's built-in
    // actions are left.
    QCOMPARE(table(m_msi, QStringLiteral("CustomAction")).size(), 0);
    QCOMPARE(table(m_msi, QStringLiteral("Binary")).size(), 0);
}

void TestMsi::exeCarriesVersion_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("file version") << "FileVersion";
    QTest::newRow("product version") << "ProductVersion";
}

// Read straight from the file's bytes, so neither Wine nor a Windows tool is needed for it.
void TestMsi::exeCarriesVersion()
{
    QFETCH(QString, name);
    QFile exe(m_stage + QStringLiteral("/teplomery.exe"));
    QVERIFY(exe.open(QIODevice::ReadOnly));
    QCOMPARE(versionValue(exe.readAll(), name), QStringLiteral(TEPLOMERY_VERSION));
}

// Makes a self-signed certificate valid for two days and packs it with its key into a PFX under
// the password. Returns the PFX's path, or an empty string if either step failed. The key lies
// unencrypted in the folder, so the caller passes a temporary one.
QString TestMsi::makeCertificate(const QString &folder, const QString &password) const
{
    const QString key = folder + QStringLiteral("/key.pem");
    const QString certificate = folder + QStringLiteral("/certificate.pem");
    const QString pfx = folder + QStringLiteral("/signer.pfx");
    const Result made = run(QStringLiteral("openssl"),
                            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                             QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + certificateName,
                             QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate});
    if (made.status != 0)
        return {};
    const Result packed = run(QStringLiteral("openssl"),
                              {QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"), key,
                               QStringLiteral("-in"), certificate, QStringLiteral("-out"), pfx,
                               QStringLiteral("-passout"), QStringLiteral("pass:") + password});
    return packed.status == 0 ? pfx : QString();
}

void TestMsi::signing_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("the program") << "teplomery.exe";
    QTest::newRow("its sound module") << "teplomery-sound.dll";
    QTest::newRow("a Qt library") << "Qt6Core.dll";
    // Not a file name like the others but a mark by which signing() chooses another way.
    QTest::newRow("the MSI") << "msi";
}

void TestMsi::signing()
{
    QFETCH(QString, file);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // Made anew for each row, so finding it in the output can only mean that it was printed. The
    // space in it also tries the quoting in the scripts.
    const QString password = QStringLiteral("throw-away %1").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString pfx = makeCertificate(work.path(), password);
    QVERIFY(!pfx.isEmpty());

    // Without a certificate no signature is made.
    const QString original = file == QStringLiteral("msi") ? m_msi : m_stage + u'/' + file;
    // A failure is what is wanted: there is nothing to extract from an unsigned file. Without this
    // check a signature found later could have been there before.
    QVERIFY(run(QStringLiteral("osslsigncode"),
                {QStringLiteral("extract-signature"), QStringLiteral("-in"), original, QStringLiteral("-out"),
                 work.filePath(QStringLiteral("none.p7"))})
                .status
            != 0);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TEPLOMERY_SIGN_PFX"), pfx);
    env.insert(QStringLiteral("TEPLOMERY_SIGN_PASSWORD"), password);
    // Keeps a setting of the developer's environment from reaching the scripts.
    env.remove(QStringLiteral("TEPLOMERY_SIGN_TIMESTAMP"));
    // The signed result goes into the temporary folder, because installsSilently() still compares
    // the installed files with the staged ones and must find those unchanged.
    const QString target = work.filePath(file == QStringLiteral("msi") ? QStringLiteral("signed.msi") : file);
    Result signedResult;
    if (file == QStringLiteral("msi")) {
        // The MSI as msi.sh signs it after building it.
        signedResult = run(QStringLiteral("bash"),
                           {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tools/windows/msi.sh"), QStringLiteral("--output"),
                            target, m_build},
                           env);
    } else {
        // The staged files as package.sh signs them before packing.
        QVERIFY(QFile::copy(original, target));
        // sign.sh signs the file in place, hence the copy made first.
        signedResult = run(QStringLiteral("bash"),
                           {QStringLiteral(TEPLOMERY_SOURCE_DIR "/tools/windows/sign.sh"), target}, env);
    }
    QVERIFY2(signedResult.status == 0, qPrintable(signedResult.output));
    // Build logs are often kept and shared, so the scripts must not echo it.
    QVERIFY2(!signedResult.output.contains(password), "the password was printed");

    const QString signature = work.filePath(QStringLiteral("signature.p7"));
    const Result extracted = run(QStringLiteral("osslsigncode"),
                                 {QStringLiteral("extract-signature"), QStringLiteral("-in"), target,
                                  QStringLiteral("-out"), signature});
    QVERIFY2(extracted.status == 0, qPrintable(extracted.output));
    const Result signer = run(QStringLiteral("openssl"),
                              {QStringLiteral("pkcs7"), QStringLiteral("-inform"), QStringLiteral("DER"),
                               QStringLiteral("-in"), signature, QStringLiteral("-print_certs"),
                               QStringLiteral("-noout")});
    // Versions of openssl differ in whether they put spaces around the equals sign, so both forms
    // are accepted.
    QVERIFY2(signer.output.contains(QStringLiteral("CN = ") + certificateName)
                 || signer.output.contains(QStringLiteral("CN=") + certificateName),
             qPrintable(signer.output));
}

void TestMsi::installsSilently()
{
    // /qn shows no window, which nobody would be there to close, and /l*v writes a full log. Paths
    // on this machine are reached through drive Z:.
    const Result installed = wine({QStringLiteral("msiexec"), QStringLiteral("/i"), onZ(m_msi), QStringLiteral("/qn"),
                                   QStringLiteral("/l*v"), onZ(m_root.filePath(QStringLiteral("install.log")))});
    QVERIFY2(installed.status == 0,
             qPrintable(QStringLiteral("msiexec ended with %1: %2").arg(installed.status).arg(installed.output)));
    const QMap<QString, QByteArray> staged = tree(m_stage);
    const QMap<QString, QByteArray> present = tree(unixPath(installDir));
    // The names come first, since a difference there is reported by path; the contents are
    // compared as a whole after that.
    QCOMPARE(present.keys(), staged.keys());
    QVERIFY2(present == staged, "an installed file differs from the staged one");
}

void TestMsi::shortcutStartsProgram()
{
    // Wine puts a per-machine shortcut into the user's Start menu, where
    // Windows would use ProgramData's.
    const QString programs = userFolder() + QStringLiteral("/AppData/Roaming/Microsoft/Windows/Start Menu/Programs");
    const ShellLink link = readShellLink(programs + QStringLiteral("/Teploměry.lnk"));
    QVERIFY2(link.valid,
             qPrintable(QStringLiteral("no shortcut in %1: %2").arg(programs, QDir(programs).entryList().join(u' '))));
    QVERIFY2(!link.advertised, "the shortcut is advertised");
    QCOMPARE(link.workingFolder, installDir);
    QVERIFY2(link.basePath.startsWith(QStringLiteral("C:\\Program Files\\"))
                 && link.basePath.endsWith(QStringLiteral("\\teplomery.exe")),
             qPrintable(link.basePath));
    // The item list holds its names in UTF-16, so here, unlike in the base path, the ě can be
    // checked.
    for (const QString &item : {QStringLiteral("Teploměry"), QStringLiteral("teplomery.exe")})
        QVERIFY2(link.items.contains(utf16(item)), qPrintable(item));
    // No desktop shortcut unless asked for.
    QVERIFY(!QFileInfo::exists(userFolder() + QStringLiteral("/Desktop/Teploměry.lnk")));
    // Both desktops are looked at, the user's and the one shared by all, as a per-machine package
    // could use either.
    QVERIFY(!QFileInfo::exists(m_root.filePath(QStringLiteral("prefix/drive_c/users/Public/Desktop/Teploměry.lnk"))));

    QProcess program;
    program.setProcessEnvironment(wineEnvironment());
    // The program is started directly, not through the link, but in the working folder that the
    // link was found to name.
    program.setWorkingDirectory(unixPath(installDir));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // The Czech panel that is compared, whichever language Wine's Windows speaks.
    program.start(QStringLiteral("wine"),
                  {installDir + QStringLiteral("\\teplomery.exe"), QStringLiteral("--language"), QStringLiteral("cs")});
    endsWithTest(program);
    const QString failure = waitForPanel(*m_desktop, program, 105, 180000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Closed by a click on its own close box, as a user would, so the exit code below is that of
    // an ordinary end and not of a kill.
    xdotool(*m_desktop, QStringLiteral("mousemove ") + centreOf(closeBox) + QStringLiteral(" click 1"));
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void TestMsi::uninstallEntry()
{
    const Registry entries = uninstallEntries();
    // Exactly one entry, named by the product code. It has to be checked before first() below,
    // which needs a map that is not empty.
    QCOMPARE(entries.keys(), QStringList {productCode(m_version)});
    const QMap<QString, QString> entry = entries.first();
    QCOMPARE(entry.value(QStringLiteral("DisplayVersion")), m_version);
    QCOMPARE(entry.value(QStringLiteral("Publisher")), m_product.value(QStringLiteral("PUBLISHER")));
    QCOMPARE(entry.value(QStringLiteral("URLInfoAbout")), m_product.value(QStringLiteral("URL")));
    // The number after the comma is the icon's index in the file, 0 being the first.
    QCOMPARE(entry.value(QStringLiteral("DisplayIcon")), installDir + QStringLiteral("\\teplomery.exe,0"));
    // The registry's side of ARPNOMODIFY. parseRegistry() leaves the dword: prefix on, so that a
    // string 1 would not pass for the number.
    QCOMPARE(entry.value(QStringLiteral("NoModify")), QStringLiteral("dword:00000001"));
}

void TestMsi::upgradeReplacesOlder()
{
    // Asked for this time, the desktop shortcut comes with the upgrade.
    const Result upgraded = wine({QStringLiteral("msiexec"), QStringLiteral("/i"), onZ(m_newer), QStringLiteral("/qn"),
                                  QStringLiteral("DESKTOPSHORTCUT=1")});
    QVERIFY2(upgraded.status == 0,
             qPrintable(QStringLiteral("msiexec ended with %1: %2").arg(upgraded.status).arg(upgraded.output)));
    const Registry entries = uninstallEntries();
    // The newer code alone: were the older version still registered, its code would stand beside
    // it.
    QCOMPARE(entries.keys(), QStringList {productCode(bumped(m_version))});
    QCOMPARE(entries.first().value(QStringLiteral("DisplayVersion")), bumped(m_version));
    // The file the newer version lacks is gone, the one it adds is there.
    const QMap<QString, QByteArray> present = tree(unixPath(installDir));
    // Compared with the newer stage, which shows both changes made to it in initTestCase().
    QCOMPARE(present.keys(), tree(m_newerStage).keys());
    QVERIFY2(present == tree(m_newerStage), "an installed file differs from the newer version's");
    QVERIFY(readShellLink(userFolder() + QStringLiteral("/Desktop/Teploměry.lnk")).valid);
}

void TestMsi::olderIsRefused()
{
    // Tries the older package on top of the newer one. The refusal must have the right cause and
    // must leave the newer version in place, so the exit status alone is not enough.
    const QString log = m_root.filePath(QStringLiteral("downgrade.log"));
    const Result refused = wine({QStringLiteral("msiexec"), QStringLiteral("/i"), onZ(m_msi), QStringLiteral("/qn"),
                                 QStringLiteral("/l*v"), onZ(log)});
    // ERROR_INSTALL_FAILURE (1603), of which an exit status keeps the low byte.
    QCOMPARE(refused.status, 1603 & 0xff);
    // Refused for the newer version found; Wine's log leaves out the
    // message, which Windows writes there and Wine shows only in a window.
    QFile written(log);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The search in the Upgrade table puts the product code it found into this property, so the
    // log names the very version that stands in the way.
    QVERIFY2(written.readAll().contains("WIX_DOWNGRADE_DETECTED = " + productCode(bumped(m_version)).toLatin1()),
             "the log does not say a newer version was found");
    // In this table the condition itself is the key and the message is the second column.
    QVERIFY(cell(table(m_msi, QStringLiteral("LaunchCondition")), QStringLiteral("NOT WIX_DOWNGRADE_DETECTED"), 1)
                .startsWith(QStringLiteral("A newer version of Teploměry is already installed")));
    QCOMPARE(uninstallEntries().keys(), QStringList {productCode(bumped(m_version))});
}

void TestMsi::removalLeavesNothing()
{
    // The package is named by its file, and it has to be the newer one, as that is the version now
    // installed.
    const Result removed = wine({QStringLiteral("msiexec"), QStringLiteral("/x"), onZ(m_newer), QStringLiteral("/qn")});
    QVERIFY2(removed.status == 0,
             qPrintable(QStringLiteral("msiexec ended with %1: %2").arg(removed.status).arg(removed.output)));
    QVERIFY(uninstallEntries().isEmpty());
    stopWine(m_root.filePath(QStringLiteral("prefix"))); // the registry is written out when Wine ends

    // No file or folder of that name on the Windows side or in the home, ...
    for (const QString &root : {QStringLiteral("prefix/drive_c"), QStringLiteral("home")}) {
        // Only these two roots are searched; the test's own packages, stage and logs lie beside
        // them in m_root and bear the name rightly. Hidden entries are included, since a program's
        // settings often are.
        QDirIterator it(m_root.filePath(root), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Cut before the e, so that teplomery and Teploměry are both found.
            QVERIFY2(!it.fileName().contains(QStringLiteral("teplom"), Qt::CaseInsensitive),
                     qPrintable(path + QStringLiteral(" is left")));
        }
    }
    // ... and no mention of the program or its product codes in the registry.
    QStringList codes {QStringLiteral("Teplom")};
    // The 36 characters between the braces, so a mention without braces is found as well. The
    // older version's code is sought too, as the upgrade should have cleared it away.
    for (const QString &version : {m_version, bumped(m_version)})
        codes << productCode(version).mid(1, 36);
    // Wine keeps the machine's part of the registry in the first file and the user's in the
    // second.
    for (const QString &hive : {QStringLiteral("system.reg"), QStringLiteral("user.reg")}) {
        QFile file(m_root.filePath(QStringLiteral("prefix/") + hive));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString &code : codes)
            QVERIFY2(!text.contains(code, Qt::CaseInsensitive),
                     qPrintable(code + QStringLiteral(" is left in ") + hive));
    }
}

// The class is declared in a .cpp file, so moc's output has to be included after it, or its slots
// would not be linked in.
QTEST_MAIN(TestMsi)
#include "tst_msi.moc"
