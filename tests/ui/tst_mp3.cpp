// SPDX-FileCopyrightText: 2026 The Teploměry developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The rate at which the page decodes its recording, from the MP3's first frame.

#include "mp3.h"

#include <QTest>

class TestMp3 : public QObject {
    Q_OBJECT

private slots:
    void sampleRate_data();
    void sampleRate();
};

void TestMp3::sampleRate_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("rate");
    // A frame header and the start of its body.
    const auto frame = [](const char *header) { return QByteArray::fromHex(header) + QByteArray(32, '\0'); };
    // ID3v2.4 with 0x81 = 129 bytes of body in its size's 7-bit bytes.
    const QByteArray tag = QByteArray::fromHex("49443304000000000101") + QByteArray(129, 'x');

    QTest::newRow("MPEG-1, 44100 Hz, as LAME makes it") << frame("fffb50c4") << 44100;
    QTest::newRow("MPEG-1, 48000 Hz") << frame("fffb9464") << 48000;
    QTest::newRow("MPEG-1, 32000 Hz") << frame("fffb9864") << 32000;
    QTest::newRow("MPEG-2, 22050 Hz") << frame("fff39064") << 22050;
    QTest::newRow("MPEG-2.5, 8000 Hz") << frame("ffe39864") << 8000;
    QTest::newRow("after an ID3v2 tag") << tag + frame("fffb9464") << 48000;
    QTest::newRow("after an ID3v2 tag with a footer")
        << QByteArray::fromHex("49443304001000000101") + QByteArray(139, 'x') + frame("fffb9864") << 32000;
    QTest::newRow("a tag longer than the data") << tag.first(40) << 0;
    QTest::newRow("a reserved rate") << frame("fffb9c64") << 0;
    QTest::newRow("a reserved version") << frame("ffeb9064") << 0;
    QTest::newRow("a reserved layer") << frame("fff99064") << 0;
    QTest::newRow("an invalid bit rate") << frame("fffbf064") << 0;
    QTest::newRow("a WAV") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) << 0;
    QTest::newRow("three bytes") << QByteArray::fromHex("fffb90") << 0;
    QTest::newRow("nothing") << QByteArray() << 0;
}

void TestMp3::sampleRate()
{
    QFETCH(QByteArray, data);
    QFETCH(int, rate);
    QCOMPARE(mp3SampleRate(data), rate);
}

QTEST_APPLESS_MAIN(TestMp3)
#include "tst_mp3.moc"
