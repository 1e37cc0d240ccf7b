// The table model over a grid, checked by Qt's model tester through edits and reloads.
#ifndef Q_MOC_RUN // moc does not parse the C++20 of the core headers
#include "data/table_grid.h"
#endif
#include "gui/table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace barvell;

class TestTableModel : public QObject
{
    Q_OBJECT

  private slots:
    void modelFollowsTheGrid()
    {
        data::TableGrid grid(data::TableKind::Stocks, 4);
        grid.SetRow(0, {"Name", "Type", "Length", "Quantity", "Price", "priority", "note"});
        grid.SetRow(1, {"A", "Steel", "6000", "2", "", "0", ""});
        gui::TableModel model(grid);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 7);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Length"));
        QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
        QCOMPARE(model.data(model.index(0, 2)).toString(), QString("6000"));

        // An edit writes the text as typed into the grid and says which cell changed.
        QSignalSpy edited(&model, &gui::TableModel::CellEdited);
        QVERIFY(model.setData(model.index(1, 0), QString("  B ")));
        QCOMPARE(grid.Cell(0, 2), std::string("  B "));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.front().at(0).toInt(), 0);
        QCOMPARE(edited.front().at(1).toInt(), 2);
        QVERIFY(!model.setData(model.index(1, 0), QString("x"), Qt::DisplayRole));

        // The grid grows under the model; Reload shows the new rows.
        grid.Grow();
        model.Reload();
        QCOMPARE(model.rowCount(), 13);
        grid.SetRowCount(2);
        model.Reload();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("A"));
    }
};

QTEST_MAIN(TestTableModel)
#include "tst_table_model.moc"
