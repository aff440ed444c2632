// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the commentary recording that the program embeds: the exact bytes
// of its header, nothing but the two chunks, full-scale peak, and that it
// holds speech that has finished before the recording does.

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr qsizetype headerSize = 44;
constexpr qsizetype fileSize = 1054764;
constexpr int sampleRate = 44100;

QByteArray littleEndian(quint32 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

} // namespace

class TestRecording : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void header_data();
    void header();
    void fileSizeIsExact();
    void onlyFormatAndDataChunks();
    void peakIsFullScale();
    void speechThroughTheMiddle();
    void endsInSilence();

private:
    qint16 sample(qsizetype index) const
    {
        return qFromLittleEndian<qint16>(m_wav.constData() + headerSize + 2 * index);
    }
    qsizetype sampleCount() const { return (m_wav.size() - headerSize) / 2; }

    QByteArray m_wav;
};

void TestRecording::initTestCase()
{
    QFile file(QStringLiteral(TEPLOMERY_SOURCE_DIR "/assets/sound/AUDIO1.wav"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    m_wav = file.readAll();
    // The sample checks below read past the header; a stub file must not
    // take them out of bounds.
    QVERIFY2(m_wav.size() > headerSize, "the recording is shorter than its header");
}

void TestRecording::header_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("RIFF chunk identifier") << 0 << 4 << QByteArray("RIFF");
    QTest::newRow("RIFF size") << 4 << 4 << littleEndian(1054756, 4);
    QTest::newRow("form type") << 8 << 4 << QByteArray("WAVE");
    QTest::newRow("fmt chunk identifier") << 12 << 4 << QByteArray("fmt ");
    QTest::newRow("fmt chunk size") << 16 << 4 << littleEndian(16, 4);
    QTest::newRow("format tag PCM") << 20 << 2 << littleEndian(1, 2);
    QTest::newRow("channels") << 22 << 2 << littleEndian(1, 2);
    QTest::newRow("samples per second") << 24 << 4 << littleEndian(44100, 4);
    QTest::newRow("bytes per second") << 28 << 4 << littleEndian(88200, 4);
    QTest::newRow("block alignment") << 32 << 2 << littleEndian(2, 2);
    QTest::newRow("bits per sample") << 34 << 2 << littleEndian(16, 2);
    QTest::newRow("data chunk identifier") << 36 << 4 << QByteArray("data");
    QTest::newRow("data chunk size") << 40 << 4 << littleEndian(1054720, 4);
}

void TestRecording::header()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(QByteArray, expected);

    QCOMPARE(m_wav.mid(offset, size), expected);
}

void TestRecording::fileSizeIsExact()
{
    QCOMPARE(m_wav.size(), fileSize);
}

void TestRecording::onlyFormatAndDataChunks()
{
    // Walk the chunks as a player would; a LIST or fact chunk anywhere, or
    // bytes trailing the data, shows up here.
    QStringList ids;
    qsizetype pos = 12;
    while (pos + 8 <= m_wav.size()) {
        ids << QString::fromLatin1(m_wav.mid(pos, 4));
        const quint32 size = qFromLittleEndian<quint32>(m_wav.constData() + pos + 4);
        pos += 8 + qsizetype(size) + (size & 1);
    }
    QCOMPARE(ids, QStringList({QStringLiteral("fmt "), QStringLiteral("data")}));
    QCOMPARE(pos, m_wav.size());
}

void TestRecording::peakIsFullScale()
{
    int peak = 0;
    for (qsizetype i = 0; i < sampleCount(); ++i)
        peak = std::max(peak, std::abs(int(sample(i))));
    // -32768 would count as 32768 and fail as well.
    QCOMPARE(peak, 32767);
}

void TestRecording::speechThroughTheMiddle()
{
    // Every whole second between the first and the last carries speech well
    // above silence (RMS of 1000 is about -30 dB of full scale); a dropout
    // or a recording that is mostly quiet fails.
    const qsizetype seconds = sampleCount() / sampleRate;
    QVERIFY(seconds >= 11);
    for (qsizetype second = 1; second < seconds - 1; ++second) {
        double sum = 0;
        for (qsizetype i = second * sampleRate; i < (second + 1) * sampleRate; ++i)
            sum += double(sample(i)) * sample(i);
        const double rms = std::sqrt(sum / sampleRate);
        QVERIFY2(rms > 1000.0, qPrintable(QStringLiteral("RMS %1 in second %2").arg(rms).arg(second)));
    }
}

void TestRecording::endsInSilence()
{
    // The last word must have faded out before the end, not been cut off.
    const qsizetype tail = sampleRate / 20;
    int peak = 0;
    for (qsizetype i = sampleCount() - tail; i < sampleCount(); ++i)
        peak = std::max(peak, std::abs(int(sample(i))));
    QVERIFY2(peak < 328, qPrintable(QStringLiteral("peak %1 in the last 50 ms").arg(peak)));
}

QTEST_GUILESS_MAIN(TestRecording)
#include "tst_recording.moc"
