// The hand-over of a background job's result to the window: a job that was replaced while it ran
// may still end after the job that replaced it, and its result must not take the newer one's
// place, whichever of the two ends comes first.
#include <QString>

#include "test_main.h"
#include "ui/job_slot.h"

class JobSlotTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void NewerResultIsKept_data();
    void NewerResultIsKept();
};

void JobSlotTest::NewerResultIsKept_data()
{
    QTest::addColumn<QList<int>>("puts");  // the serials of the jobs that end, in that order
    QTest::newRow("the replaced job ends first") << QList<int>{1, 2};
    QTest::newRow("the replaced job ends last") << QList<int>{2, 1};
}

void JobSlotTest::NewerResultIsKept()
{
    QFETCH(QList<int>, puts);
    JobSlot<QString> slot;
    for (int nSerial : puts)
        slot.Put(nSerial, QStringLiteral("job %1").arg(nSerial));
    // Only the end of job 2 is taken in: the window dropped job 1 when it started job 2.
    QCOMPARE(slot.Take(2).value_or(QString()), QStringLiteral("job 2"));
}

BRIMLO_TEST_MAIN(JobSlotTest)
#include "job_slot_test.moc"
