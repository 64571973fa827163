// SPDX-License-Identifier: MIT

#include "framedecoder.h"
#include "messageboxanswerer.h"
#include "window.h"

// The window's frames as the loudspeaker gets them: read off the line and
// decoded by the virtual loudspeaker's decoder, they give back the numbers
// that were typed.
class TestWindowFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedNumbersArrive_data();
    void typedNumbersArrive();
};

void TestWindowFrames::typedNumbersArrive_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<int>>("addresses");

    for (const int number : {1, 12, 64, 126, 127})
        QTest::addRow("%d", number) << QStringList{QString::number(number)} << QList<int>{number};
    QTest::newRow("one after another, a repeat among them")
        << QStringList{QStringLiteral("5"), QStringLiteral("99"), QStringLiteral("5")} << QList<int>{5, 99, 5};
}

void TestWindowFrames::typedNumbersArrive()
{
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, addresses);

    Window window;
    const MessageBoxAnswerer answerer;
    window.clickPort(Port::Com1);
    QVERIFY(window.portOpen());
    // Confirming selects the number, so the next one typed replaces it.
    for (const QString &text : std::as_const(typed)) {
        window.type(text);
        window.confirm();
    }
    QCOMPARE(answerer.boxes.size(), 0);

    // Whatever else arrives shortly after counts too: no byte may go unaccounted.
    QByteArray line = window.com1.read(4 * int(addresses.size()));
    line += window.com1.readAll();
    FrameDecoder decoder;
    QList<Decoded> decoded = decoder.feed(line);
    decoded += decoder.flush();
    QList<int> received;
    for (const Decoded &d : decoded) {
        QVERIFY2(d.kind == Decoded::Kind::Frame, qPrintable(QString::fromLatin1(line.toHex(' '))));
        received << d.address();
    }
    QCOMPARE(received, addresses);
}

QTEST_MAIN(TestWindowFrames)
#include "tst_windowframes.moc"
