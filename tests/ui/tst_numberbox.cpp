#include "messageboxanswerer.h"
#include "window.h"

class TestNumberBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void warningComesBeforeTheResultLine();
};

// Keys typed into the empty box; Backspace is written as \b.
void TestNumberBox::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("warnings");

    QTest::newRow("12 twice through 1") << QStringLiteral("12") << QStringLiteral("12") << 0;
    QTest::newRow("127 accepted") << QStringLiteral("127") << QStringLiteral("127") << 0;
    QTest::newRow("full-width 12") << QStringLiteral("１２") << QStringLiteral("１２") << 0;
    QTest::newRow("0 warned") << QStringLiteral("0") << QStringLiteral("0") << 1;
    QTest::newRow("128 warned on the last key") << QStringLiteral("128") << QStringLiteral("128") << 1;
    QTest::newRow("letter after 1 warned") << QStringLiteral("1a") << QStringLiteral("1a") << 1;
    QTest::newRow("deleting the last digit warned") << QStringLiteral("5\b") << QString() << 1;
    QTest::newRow("fourth digit is refused by the box") << QStringLiteral("1234") << QStringLiteral("123") << 0;
}

void TestNumberBox::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, warnings);

    Window window;
    MessageBoxAnswerer answerer;
    const QStringList parts = keys.split(u'\b');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            QTest::keyClick(window.numberBox(), Qt::Key_Backspace);
        window.type(parts[i]);
    }

    QCOMPARE(window.numberBox()->text(), shown);
    QCOMPARE(answerer.boxes.size(), warnings);
    for (const MessageBoxAnswerer::Box &box : answerer.boxes)
        verifyWarning(box, QStringLiteral("系统信息"),
                      QStringLiteral("你输入的数据是无效的音箱地址或无效数据,请重新输入!"));
    QCOMPARE(window.result(),
             QStringLiteral("  新的数据还没有发送,此音箱的号码还没有重新设置,请按'确认设置'按钮来设置此音箱的号码."));
    QCOMPARE(window.resultColour(), QColor(0x00, 0x00, 0xFF));
}

// The box comes while the result line still shows what it showed before,
// already blue but not yet answered; after OK the whole text is selected.
void TestNumberBox::warningComesBeforeTheResultLine()
{
    Window window;
    window.clickPort(1);
    window.type(QStringLiteral("12"));
    window.confirm();
    window.confirm();
    const QString repeated = QStringLiteral(
        "    新的数据已经发送发送，请检查音箱号码是否已被正确的设置。注意，此音箱号码可能与前面音箱有重复!!!!!");
    QCOMPARE(window.result(), repeated);
    QCOMPARE(window.resultColour(), QColor(0xFF, 0x00, 0x00));

    QString textDuringBox;
    QColor colourDuringBox;
    MessageBoxAnswerer answerer([&](QMessageBox *) {
        textDuringBox = window.result();
        colourDuringBox = window.resultColour();
    });
    window.type(QStringLiteral("a"));

    QCOMPARE(answerer.boxes.size(), 1);
    QCOMPARE(textDuringBox, repeated);
    QCOMPARE(colourDuringBox, QColor(0x00, 0x00, 0xFF));
    QCOMPARE(window.result(),
             QStringLiteral("  新的数据还没有发送,此音箱的号码还没有重新设置,请按'确认设置'按钮来设置此音箱的号码."));
    QCOMPARE(window.numberBox()->selectedText(), QStringLiteral("a"));
}

QTEST_MAIN(TestNumberBox)
#include "tst_numberbox.moc"
