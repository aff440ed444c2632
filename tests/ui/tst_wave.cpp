// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The recordings as the players get them: IMA ADPCM decoded to the samples
// its codes give, and every language's recording as sox decodes it.

#include "wave.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>

#include <optional>

namespace {

QByteArray le(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char(value >> 8 * i & 0xff));
    return out;
}

// A mono IMA ADPCM WAVE file of the given blocks, with a fact chunk where
// frames is given.
QByteArray adpcmFile(const QByteArray &blocks, int blockAlign, std::optional<int> frames, int channels = 1)
{
    QByteArray chunks = "fmt " + le(20, 4) + le(0x11, 2) + le(channels, 2) + le(22050, 4) + le(11100, 4)
        + le(blockAlign, 2) + le(4, 2) + le(2, 2) + le((blockAlign - 4) * 2 + 1, 2);
    if (frames)
        chunks += "fact" + le(4, 4) + le(*frames, 4);
    chunks += "data" + le(blocks.size(), 4) + blocks;
    return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks;
}

// A block's header: its first sample and step index.
QByteArray header(qint16 first, int index)
{
    return le(quint16(first), 2) + char(index) + '\0';
}

QList<qint16> samplesOf(const QByteArray &pcm)
{
    QList<qint16> samples;
    for (qsizetype at = 0; at + 1 < pcm.size(); at += 2)
        samples.append(qint16(quint8(pcm[at]) | quint8(pcm[at + 1]) << 8));
    return samples;
}

std::optional<Wave> readBytes(const QByteArray &bytes)
{
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return std::nullopt;
    return readWave(file.fileName());
}

} // namespace

class TestWave : public QObject {
    Q_OBJECT

private slots:
    void imaAdpcm_data();
    void imaAdpcm();
    void refused_data();
    void refused();
    void recordingsAsSoxDecodesThem();
};

void TestWave::imaAdpcm_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<qint16>>("samples");
    // Code 7 at step 7 adds 7 + 3 + 1 + 7/8 = 11 and moves to step 16; code
    // 15 there takes 16 + 8 + 4 + 2 = 30 away.
    QTest::newRow("a block's codes, low nibble first")
        << adpcmFile(header(1000, 0) + "\xf7", 5, {}) << QList<qint16> {1000, 1011, 981};
    QTest::newRow("code 0 holds the sample, the step stays at its least")
        << adpcmFile(header(-5, 0) + '\0', 5, {}) << QList<qint16> {-5, -5, -5};
    QTest::newRow("held at full scale") << adpcmFile(header(32760, 88) + "\x07", 5, {})
                                        << QList<qint16> {32760, 32767, 32767};
    QTest::newRow("each block starts from its header")
        << adpcmFile(header(1000, 0) + "\xf7" + header(-2000, 8) + '\0', 5, {})
        << QList<qint16> {1000, 1011, 981, -2000, -1998, -1997};
    QTest::newRow("the fact chunk's length, the last block filled up")
        << adpcmFile(header(1000, 0) + "\xf7" + header(-2000, 8) + '\0', 5, 4)
        << QList<qint16> {1000, 1011, 981, -2000};
    QTest::newRow("a short last block") << adpcmFile(header(1000, 0) + "\xf7" + header(7, 0), 5, {})
                                        << QList<qint16> {1000, 1011, 981, 7};
}

void TestWave::imaAdpcm()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<qint16>, samples);
    const std::optional<Wave> wave = readBytes(file);
    QVERIFY(wave);
    QCOMPARE(wave->channels, 1);
    QCOMPARE(wave->rate, 22050);
    QCOMPARE(samplesOf(wave->samples), samples);
}

void TestWave::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("a step index past the table") << adpcmFile(header(0, 89) + '\0', 5, {});
    QTest::newRow("stereo") << adpcmFile(header(0, 0) + header(0, 0) + '\0', 9, {}, 2);
    QTest::newRow("blocks of a header only") << adpcmFile(header(0, 0), 4, {});
    QTest::newRow("no data") << adpcmFile({}, 5, {});
}

void TestWave::refused()
{
    QFETCH(QByteArray, file);
    QVERIFY(!readBytes(file));
}

// The decoder gives every sample of every language's recording as sox's own
// does, for as long as the recording says it lasts.
void TestWave::recordingsAsSoxDecodesThem()
{
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    QVERIFY2(!sox.isEmpty(), "no sox (apt-get install sox)");
    const QDir languages(QStringLiteral(TEPLOMERY_SOURCE_DIR "/languages"));
    int recordings = 0;
    for (const QString &code : languages.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = languages.filePath(code + QStringLiteral("/commentary.wav"));
        if (!QFile::exists(path))
            continue;
        ++recordings;
        const std::optional<Wave> wave = readWave(path);
        QVERIFY2(wave, qPrintable(path));
        QProcess decoding;
        decoding.start(sox,
                       {path, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                        QStringLiteral("signed"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-")});
        QVERIFY(decoding.waitForFinished(30000));
        QCOMPARE(decoding.exitCode(), 0);
        const QByteArray bySox = decoding.readAllStandardOutput();
        // sox decodes the filled-up end of the last block too.
        QVERIFY2(
            bySox.size() >= wave->samples.size() && bySox.size() - wave->samples.size() < 2 * 505,
            qPrintable(QStringLiteral("%1: %2 bytes, sox %3").arg(code).arg(wave->samples.size()).arg(bySox.size())));
        QVERIFY2(bySox.startsWith(wave->samples), qPrintable(code));
    }
    QVERIFY(recordings >= 5);
}

QTEST_GUILESS_MAIN(TestWave)
#include "tst_wave.moc"
