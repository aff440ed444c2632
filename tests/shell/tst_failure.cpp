// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "exception.h"
#include "failure.h"
#include "picture.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace {

// Checks how failures reach the user: the text a box shows, which exceptions bring one up, and how
// often a failing handler or paint is reported. Work that may raise a box runs inside
// answeringBoxes, which closes modal message boxes from a timer and returns a Seen with their
// count and the details of the last one. Failures start in Failure::runReporting, in an event
// posted to a Raising, or in a Picture painting a broken file. The timer can answer a box only
// while it is modal and events are being processed.
struct Seen {
    int boxes = 0;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton *>::size_type buttons = 0;
    bool okButton = false;
};

// Answers every failure box that comes up while the body runs, noting what it showed.
Seen answeringBoxes(const std::function<void()> &body)
{
    Seen seen;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&seen] {
        // The cast gives null when no modal widget is up or it is no message box; that tick is
        // then skipped.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++seen.boxes;
        // A later box overwrites these fields, so after two boxes only the count covers both.
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->buttons().size();
        seen.okButton = box->button(QMessageBox::Ok) != nullptr;
        // Closing the box ends its wait, so that the body can go on.
        box->accept();
    });
    // Started before the body, which does not return while a box waits for its answer.
    answerer.start(10);
    body();
    return seen;
}

// Turns a posted User event into a call of raise, so that an exception leaves an event handler in
// the midst of delivery.
class Raising : public QObject {
public:
    std::function<void()> raise;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            raise();
        return QObject::event(event);
    }
};

} // namespace

class TestFailure : public QObject {
    Q_OBJECT

private slots:
    void fullStopRule_data();
    void fullStopRule();
    void escapingFailures_data();
    void escapingFailures();
    void failureInHandlerKeepsLoopGoing();
    void corruptPictureIsReportedOnce();
};

// In these rows a last character with a code above that of the full stop (46) gains one, so ':'
// (58) and '?' (63) do, while '!' (33), ')' (41) and ',' (44) do not.
void TestFailure::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Disk full"
                            << "Disk full.";
    QTest::newRow("digit") << "Error 42"
                           << "Error 42.";
    QTest::newRow("colon") << "Cause:"
                           << "Cause:.";
    QTest::newRow("question mark") << "Why?"
                                   << "Why?.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("space") << "Trailing "
                           << "Trailing ";
    QTest::newRow("comma") << "So,"
                           << "So,";
    QTest::newRow("hyphen") << "Half-"
                            << "Half-";
    QTest::newRow("parenthesis") << "(see above)"
                                 << "(see above)";
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!";
    QTest::newRow("non-ASCII letter") << "Chyba v souboru ř"
                                      << "Chyba v souboru ř.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFailure::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(Failure::boxText(message), shown);
}

void TestFailure::escapingFailures_data()
{
    // Selects the case of the switch in escapingFailures that throws.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("text");
    QTest::newRow("program failure") << 0 << 1 << "Picture cannot be read.";
    QTest::newRow("silent abort") << 1 << 0 << "";
    QTest::newRow("standard exception") << 2 << 1 << "";
    QTest::newRow("anything else") << 3 << 1 << "";
}

void TestFailure::escapingFailures()
{
    QFETCH(int, kind);
    QFETCH(int, boxes);
    QFETCH(QString, text);
    // Neither success nor the expected 1, so a status that was never assigned fails the
    // comparison.
    int status = -1;
    const Seen seen = answeringBoxes([&] {
        // The return type is spelled out because a body that only throws would be deduced as void.
        status = Failure::runReporting([kind]() -> int {
            switch (kind) {
            case 0:
                throw Exception(QStringLiteral("Picture cannot be read"));
            case 1:
                throw SilentAbort();
            case 2:
                throw std::runtime_error("lost");
            default:
                throw 7;
            }
        });
    });
    // A failure is never reported as success.
    QCOMPARE(status, 1);
    QCOMPARE(seen.boxes, boxes);
    // Without a box the other fields of Seen still hold their defaults, so there is nothing more
    // to compare.
    if (boxes == 0)
        return;
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, 1);
    QVERIFY(seen.okButton);
    QCOMPARE(seen.title, QStringLiteral("tst_failure"));
}

// The second event arrives only if the first exception was stopped on its way out of the handler;
// two calls and two boxes prove it.
void TestFailure::failureInHandlerKeepsLoopGoing()
{
    Raising receiver;
    int calls = 0;
    receiver.raise = [&calls] {
        ++calls;
        throw Exception(QStringLiteral("Handler failed"));
    };
    const Seen seen = answeringBoxes([&] {
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        // Delivers both, each box answered before its delivery returns.
        QCoreApplication::sendPostedEvents();
    });
    QCOMPARE(calls, 2);
    QCOMPARE(seen.boxes, 2);
    QCOMPARE(seen.text, QStringLiteral("Handler failed."));
}

void TestFailure::corruptPictureIsReportedOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The space after the last escape ends it; a hexadecimal digit there would be read as part of
    // it.
    file.write("\xFF\xD8\xFF\xE0 not a picture after all");
    // Closed before the picture gets the path, so that the bytes are in the file and not in a
    // buffer.
    file.close();

    Picture picture;
    picture.resize(20, 20);
    picture.setSource(path);
    const Seen seen = answeringBoxes([&] {
        // Painting twice, as the panel does on every update, reports it once.
        // The report is posted from the paint; delivering what is posted
        // shows every box there is to show.
        picture.grab();
        picture.grab();
        QCoreApplication::sendPostedEvents();
    });
    QCOMPARE(seen.boxes, 1);
    // The wording is left open, but it must be more than a lone full stop.
    QVERIFY2(seen.text.size() > 1, qPrintable(seen.text));
    QCOMPARE(seen.icon, QMessageBox::Critical);
}

// Written out instead of a QTest macro so that the tests run under the program's own Application,
// which has to exist before any widget.
int main(int argc, char *argv[])
{
    Application application(argc, argv);
    TestFailure test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failure.moc"
