#include "portfailuredetails.h"

#include <QTest>

class TestPortFailureDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void details_data();
    void details();
};

void TestPortFailureDetails::details_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("accessDenied");
    QTest::addColumn<QStringList>("lines");

    const QString join =
        QStringLiteral("请把当前用户加入 dialout 组（sudo usermod -aG dialout $USER），然后注销并重新登录。");
    QTest::newRow("absent") << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("No such file or directory") << false
                            << QStringList{QStringLiteral("/dev/ttyUSB0: No such file or directory")};
    QTest::newRow("busy") << QStringLiteral("COM2") << QStringLiteral("Access is denied.") << false
                          << QStringList{QStringLiteral("COM2: Access is denied.")};
    QTest::newRow("not in the dialout group")
        << QStringLiteral("/dev/ttyS0") << QStringLiteral("Permission denied") << true
        << QStringList{QStringLiteral("/dev/ttyS0: Permission denied"), join};
}

void TestPortFailureDetails::details()
{
    QFETCH(QString, device);
    QFETCH(QString, reason);
    QFETCH(bool, accessDenied);
    QFETCH(QStringList, lines);

    QCOMPARE(portFailureDetails(PortFailure{device, reason, accessDenied}).split(u'\n'), lines);
}

QTEST_GUILESS_MAIN(TestPortFailureDetails)
#include "tst_portfailuredetails.moc"
