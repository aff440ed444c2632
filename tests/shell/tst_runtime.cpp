// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

// The runtime folder the program makes itself where the session gives none,
// in a temporary folder of the test's own standing in for everyone's.
class TestRuntime : public QObject {
    Q_OBJECT

private slots:
    // QTest runs init before and cleanup after each data row, so every row starts with no runtime
    // folder and no session variable.
    void init();
    void cleanup();
    void folderWithoutSession_data();
    void folderWithoutSession();
    void sessionFolderStays();

private:
    // Shared by all rows and removed with the test object; cleanup clears only m_folder inside it.
    QTemporaryDir m_temporary;
    std::optional<QByteArray> m_savedTemporary;
    std::optional<QByteArray> m_savedRuntime;
    QString m_folder;
};

namespace {

// Keeps an unset variable apart from one set to an empty value, so that restore can bring back
// either.
std::optional<QByteArray> variable(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

void restore(const char *name, const std::optional<QByteArray> &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

// Its kind and permissions, and its owner, without following a link.
struct Status {
    // Zero stands for nothing there, since an existing entry has its type bits set; an owner of 0
    // alone would also fit root.
    mode_t mode = 0;
    uid_t owner = 0;
};

Status statusOf(const QString &path)
{
    // The keyword struct is needed because the function lstat fills it for, stat, shares its name
    // with the type.
    struct stat status { };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_mode, status.st_uid};
}

} // namespace

void TestRuntime::init()
{
    QVERIFY(m_temporary.isValid());
    m_savedTemporary = variable("TMPDIR");
    m_savedRuntime = variable("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(m_temporary.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    // The name provideRuntimeFolder is expected to use, with the user's number in it; for user
    // 1000 it ends in -1000.
    m_folder = m_temporary.filePath(QStringLiteral("teplomery-runtime-%1").arg(::getuid()));
}

void TestRuntime::cleanup()
{
    restore("TMPDIR", m_savedTemporary);
    restore("XDG_RUNTIME_DIR", m_savedRuntime);
    // A folder given away to another user is still this test's to remove.
    ::chown(QFile::encodeName(m_folder).constData(), ::getuid(), ::getgid());
    // Takes a folder with its contents; the next line takes a file or link of that name, and
    // whichever finds nothing fails without harm.
    QDir(m_folder).removeRecursively();
    QFile::remove(m_folder);
}

void TestRuntime::folderWithoutSession_data()
{
    QTest::addColumn<QString>("before"); // what stands under the folder's name beforehand
    // Whether the folder is to end up in XDG_RUNTIME_DIR.
    QTest::addColumn<bool>("used");
    QTest::newRow("nothing yet") << "nothing" << true;
    QTest::newRow("the user's own from an earlier run") << "own 0700" << true;
    QTest::newRow("open to everyone") << "own 0755" << false;
    QTest::newRow("open to the group") << "own 0750" << false;
    QTest::newRow("the sticky bit as well") << "own 1700" << false;
    QTest::newRow("a link to a folder of the user's") << "link" << false;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("another user's") << "another user's" << false;
}

void TestRuntime::folderWithoutSession()
{
    QFETCH(QString, before);
    QFETCH(bool, used);
    const QByteArray folder = QFile::encodeName(m_folder);
    if (before.startsWith(QStringLiteral("own "))) {
        QVERIFY(QDir().mkdir(m_folder));
        // The digits after "own " are read as octal: "own 1700" gives 01700, the sticky bit with
        // 0700. Set by chmod because the mode that mkdir gives depends on the umask.
        QVERIFY(::chmod(folder.constData(), mode_t(before.mid(4).toUInt(nullptr, 8))) == 0);
        QFile left(m_folder + QStringLiteral("/left.lock"));
        QVERIFY(left.open(QIODevice::WriteOnly));
    } else if (before == QStringLiteral("link")) {
        const QString target = m_temporary.filePath(QStringLiteral("target"));
        QVERIFY(QDir().mkdir(target));
        // The target would pass by its own mode and owner, so only the link can be the reason for
        // refusal.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0700) == 0);
        QVERIFY(QFile::link(target, m_folder));
    } else if (before == QStringLiteral("file")) {
        QFile file(m_folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (before == QStringLiteral("another user's")) {
        // Changing the owner needs root, so other users skip this row.
        if (::getuid() != 0)
            QSKIP("only root gives a folder to another user");
        QVERIFY(QDir().mkdir(m_folder));
        // With the mode as required, only the owner is wrong.
        QVERIFY(::chmod(folder.constData(), 0700) == 0);
        QVERIFY(::chown(folder.constData(), 65534, 65534) == 0);
    }
    // Taken before the call, so that a refused entry can be shown to keep its mode and owner.
    const Status earlier = statusOf(m_folder);

    provideRuntimeFolder();

    const Status now = statusOf(m_folder);
    if (used) {
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), m_folder);
        QVERIFY(S_ISDIR(now.mode));
        // The mask 07777 includes the sticky and set-id bits, so 01700 would not pass for 0700.
        QCOMPARE(now.mode & 07777, mode_t(0700));
        QCOMPARE(now.owner, ::getuid());
        // What an earlier run left there stays.
        QCOMPARE(QFile::exists(m_folder + QStringLiteral("/left.lock")), before != QStringLiteral("nothing"));
    } else {
        // Refusal leaves the variable unset and does not repair what stands there.
        QVERIFY(!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
        QCOMPARE(now.mode, earlier.mode);
        QCOMPARE(now.owner, earlier.owner);
    }
}

// The session's path is never created here: the variable must stay as it was even so, and no
// folder of the program's own may appear.
void TestRuntime::sessionFolderStays()
{
    const QString session = m_temporary.filePath(QStringLiteral("session"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session));
    provideRuntimeFolder();
    QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), session);
    QVERIFY(!QFile::exists(m_folder));
}

QTEST_GUILESS_MAIN(TestRuntime)
#include "tst_runtime.moc"
