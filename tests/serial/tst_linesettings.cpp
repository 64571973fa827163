/*
 * Checks parseLineSettings, which reads a text of four comma-separated fields (baud, parity
 * letter, data bits, stop bits) into an optional LineSettings of QSerialPort values. parse() runs
 * the accepted rows and compares every field, and rejects() runs the malformed rows and expects no
 * value. The text has no field for flow control, so each accepted result is expected to carry
 * NoFlowControl.
 */
#include "linesettings.h"

#include <QTest>

class TestLineSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void rejects_data();
    void rejects();
};

void TestLineSettings::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QSerialPort::Parity>("parity");
    QTest::addColumn<QSerialPort::DataBits>("dataBits");
    QTest::addColumn<QSerialPort::StopBits>("stopBits");

    // Parity letters match in either case: n, e, o, m and s map to the five QSerialPort parities.
    QTest::newRow("the program's own") << QStringLiteral("4800,n,8,1") << 4800 << QSerialPort::NoParity
                                       << QSerialPort::Data8 << QSerialPort::OneStop;
    QTest::newRow("upper case, even, 7, 2") << QStringLiteral("9600,E,7,2") << 9600 << QSerialPort::EvenParity
                                            << QSerialPort::Data7 << QSerialPort::TwoStop;
    // "1.5" is the only fractional stop-bit field that is accepted, and it gives OneAndHalfStop.
    QTest::newRow("odd, 5, one and a half") << QStringLiteral("1200,o,5,1.5") << 1200 << QSerialPort::OddParity
                                            << QSerialPort::Data5 << QSerialPort::OneAndHalfStop;
    QTest::newRow("mark") << QStringLiteral("115200,m,6,1") << 115200 << QSerialPort::MarkParity << QSerialPort::Data6
                          << QSerialPort::OneStop;
    // Blanks around each field are trimmed before the field is read.
    QTest::newRow("space, blanks around fields")
        << QStringLiteral(" 300 , s , 8 , 1 ") << 300 << QSerialPort::SpaceParity << QSerialPort::Data8
        << QSerialPort::OneStop;
}

void TestLineSettings::parse()
{
    QFETCH(QString, text);
    QFETCH(int, baud);
    QFETCH(QSerialPort::Parity, parity);
    QFETCH(QSerialPort::DataBits, dataBits);
    QFETCH(QSerialPort::StopBits, stopBits);

    const std::optional<LineSettings> settings = parseLineSettings(text);
    QVERIFY(settings);
    QCOMPARE(settings->baudRate, baud);
    QCOMPARE(settings->parity, parity);
    QCOMPARE(settings->dataBits, dataBits);
    QCOMPARE(settings->stopBits, stopBits);
    // No text can set flow control, so it always comes back off.
    QCOMPARE(settings->flowControl, QSerialPort::NoFlowControl);
}

void TestLineSettings::rejects_data()
{
    QTest::addColumn<QString>("text");

    // A text must have exactly four fields. The baud must be a positive decimal that fits in an
    // int, the parity must be one letter, data bits must be 5 to 8, and stop bits must be 1, 1.5
    // or 2.
    QTest::newRow("empty") << QString();
    QTest::newRow("baud only") << QStringLiteral("4800");
    QTest::newRow("three fields") << QStringLiteral("4800,n,8");
    QTest::newRow("five fields") << QStringLiteral("4800,n,8,1,1");
    QTest::newRow("empty baud") << QStringLiteral(",n,8,1");
    QTest::newRow("zero baud") << QStringLiteral("0,n,8,1");
    QTest::newRow("negative baud") << QStringLiteral("-4800,n,8,1");
    QTest::newRow("baud with letters") << QStringLiteral("48k,n,8,1");
    // 99999999999 is past the int maximum of 2147483647, so it fails instead of wrapping.
    QTest::newRow("baud beyond int") << QStringLiteral("99999999999,n,8,1");
    QTest::newRow("unknown parity") << QStringLiteral("4800,x,8,1");
    QTest::newRow("parity word") << QStringLiteral("4800,none,8,1");
    QTest::newRow("nine data bits") << QStringLiteral("4800,n,9,1");
    QTest::newRow("four data bits") << QStringLiteral("4800,n,4,1");
    QTest::newRow("three stop bits") << QStringLiteral("4800,n,8,3");
    // Without commas the whole text is one field, which is too few.
    QTest::newRow("semicolons") << QStringLiteral("4800;n;8;1");
}

void TestLineSettings::rejects()
{
    QFETCH(QString, text);
    QVERIFY(!parseLineSettings(text));
}

QTEST_GUILESS_MAIN(TestLineSettings)
#include "tst_linesettings.moc"
