/*
 * Runs the label-printing dialog: a table of data rows, sheet fields in text boxes, a grid whose
 * cells say what each part of the label shows, and a live preview. The controls hold the state:
 * SchemeFromControls reads them into a LabelScheme whenever one is needed, and ControlsFromScheme
 * writes a loaded scheme back while m_loading keeps the change handlers quiet. Edits set
 * m_fieldsChanged and repaint the preview. PaintPreview then checks the sheet fields with
 * printing::ReadPrintLabelOption, which fills m_geometry, and draws the current row's label.
 * Printing checks again with ReadPrintOptions and lays out the pages at the printer's resolution.
 */
#include "gui/form_print_label.h"

#include "gui/caption_apply.h"
#include "gui/message_box.h"
#include "gui/painter_renderer.h"
#include "gui/printer_dialogs.h"
#include "printing/printer_font.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace barvell::gui {

// The preview box (PaintBoxPrintLabelPreview): the label of the current data row in full size at
// screen resolution, cut to what fits the box.
class LabelPreview : public QWidget
{
  public:
    explicit LabelPreview(TFormPrintLabel* form) : QWidget(form), m_form(form)
    {
        setObjectName("PaintBoxPrintLabelPreview");
        setMinimumSize(320, 160);
        setAutoFillBackground(true);
        QPalette p = palette();
        // Filled white whatever the palette's window colour is.
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Checking, warnings and drawing all happen in the form; this widget only provides the
        // surface.
        m_form->PaintPreview(painter);
    }

  private:
    TFormPrintLabel* m_form;
};

namespace {

// A line edit given an object name and a maximum width in pixels, 56 unless stated.
QLineEdit* Box(const char* name, QWidget* parent, int width = 56)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(width);
    return edit;
}

// A small picture of a label with its top or left band shaded, beside the title's controls.
QLabel* BandPicture(bool top, QWidget* parent)
{
    QPixmap pixmap(28, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // Outline of the 28×20 picture; the blue band is 7 px high at the top or 9 px wide at the
    // left.
    p.drawRect(0, 0, 27, 19);
    p.setBrush(QColor(90, 120, 200));
    if (top)
        p.drawRect(0, 0, 27, 6);
    else
        p.drawRect(0, 0, 8, 19);
    p.end();
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    return label;
}

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

} // namespace

TFormPrintLabel::TFormPrintLabel(app::SettingsState& settings, std::filesystem::path startFolder,
                                 QWidget* parent)
    : QDialog(parent), m_settings(settings), m_startFolder(std::move(startFolder))
{
    setObjectName("TFormPrintLabel");
    setModal(true);
    // The controls must exist before the captions, which write their texts into them.
    BuildControls();
    RefreshPrintLabelCaption();
}

TFormPrintLabel::~TFormPrintLabel() = default;

void TFormPrintLabel::BuildControls()
{
    auto* root = new QVBoxLayout(this);

    // Data table: the first five columns are shown; a click on a title sorts by it.
    m_data = new QTableWidget(this);
    m_data->setObjectName("StringGridLabelData");
    // Rows are read-only; a contiguous block of rows can be selected for Print Selected.
    m_data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_data->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_data->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_data->horizontalHeader()->setSectionsClickable(true);
    m_data->horizontalHeader()->setStretchLastSection(true);
    m_data->setMinimumHeight(140);
    // Sorting goes through the LabelTable, not the view, so printing and the preview follow the
    // same order as the grid.
    connect(m_data->horizontalHeader(), &QHeaderView::sectionPressed, this, &TFormPrintLabel::SortByHeader);
    // Moving to another data row repaints the preview with that row's label.
    connect(m_data, &QTableWidget::currentCellChanged, this, [this] { ButtonRefreshPreviewLabelClick(); });
    root->addWidget(m_data, 2);

    auto* middle = new QHBoxLayout;
    root->addLayout(middle, 3);

    // Sheet: labels across and down, gaps, margins, measure.
    auto* sheet = new QGroupBox(this);
    sheet->setObjectName("GroupBoxLabelSheet");
    auto* sheetGrid = new QGridLayout(sheet);
    m_measure = new QComboBox(sheet);
    m_measure->setObjectName("ComboBoxMeasure");
    // Two placeholder items, inch and then mm, whose texts come from the captions; the index is
    // what a scheme stores.
    m_measure->addItems({QString(), QString()});
    m_colNumber = Box("EditLabelColNumber", sheet);
    m_rowNumber = Box("EditLabelRowNumber", sheet);
    m_horizontalGap = Box("EditLabelHorizontalGap", sheet);
    m_verticalGap = Box("EditLabelVerticalGap", sheet);
    m_lengthMarge = Box("EditLengthMarge", sheet);
    m_widthMarge = Box("EditWidthMarge", sheet);
    // Creates a label whose text is filled in later from the caption table under key, with suffix
    // appended, such as the arrows below; m_captioned holds the pairs that
    // RefreshPrintLabelCaption walks.
    auto label = [this, sheet](const char* key, const QString& suffix = {}) {
        auto* l = new QLabel(sheet);
        l->setProperty("captionSuffix", suffix);
        m_captioned.emplace_back(l, key);
        return l;
    };
    const QString across = QStringLiteral(" \u2194");
    const QString down = QStringLiteral(" \u2195");
    sheetGrid->addWidget(label("Measure Caption"), 0, 0);
    sheetGrid->addWidget(m_measure, 0, 1, 1, 3);
    sheetGrid->addWidget(label("sPrintLabelColumnQty", across), 1, 0);
    sheetGrid->addWidget(m_colNumber, 1, 1);
    sheetGrid->addWidget(label("sPrintLabelRowQty", down), 1, 2);
    sheetGrid->addWidget(m_rowNumber, 1, 3);
    sheetGrid->addWidget(label("sPrintLabelHoriGap", across), 2, 0);
    sheetGrid->addWidget(m_horizontalGap, 2, 1);
    sheetGrid->addWidget(label("sPrintLabelVertGap", down), 2, 2);
    sheetGrid->addWidget(m_verticalGap, 2, 3);
    sheetGrid->addWidget(label("sPrintLabelLengthMarge", across), 3, 0);
    sheetGrid->addWidget(m_lengthMarge, 3, 1);
    sheetGrid->addWidget(label("sPrintLabelWidthMarge", down), 3, 2);
    sheetGrid->addWidget(m_widthMarge, 3, 3);

    // Titles: a picture of the band, enable, prefix text, data column, band size.
    auto titleRow = [&](int row, bool top, QCheckBox*& check, QLineEdit*& caption, QComboBox*& data,
                        QLineEdit*& size, const char* names[4], const char* sizeKey) {
        // One title takes two grid rows: picture, check box, caption and data column on the first,
        // band size on the second. names gives the four object names in that order.
        sheetGrid->addWidget(BandPicture(top, sheet), row, 0);
        check = new QCheckBox(sheet);
        check->setObjectName(names[0]);
        m_captioned.emplace_back(check, "sPrintLabelEnableTitle");
        caption = Box(names[1], sheet, 140);
        data = new QComboBox(sheet);
        data->setObjectName(names[2]);
        size = Box(names[3], sheet);
        auto* line = new QHBoxLayout;
        line->addWidget(check);
        line->addWidget(caption);
        line->addWidget(data, 1);
        sheetGrid->addLayout(line, row, 1, 1, 3);
        sheetGrid->addWidget(label(sizeKey), row + 1, 0);
        sheetGrid->addWidget(size, row + 1, 1);
    };
    const char* topNames[4] = {"CheckBoxTopTitle", "EditTopTitleCaption", "ComboBoxTopTitleData",
                               "EditTopTitleWidth"};
    const char* leftNames[4] = {"CheckBoxLeftTitle", "EditLeftTitleCaption", "ComboBoxLeftTitleData",
                                "EditLeftTitleLength"};
    titleRow(4, true, m_topTitle, m_topCaption, m_topData, m_topTitleWidth, topNames,
             "sPrintLabelTopTitleWidth");
    titleRow(6, false, m_leftTitle, m_leftCaption, m_leftData, m_leftTitleLength, leftNames,
             "sPrintLabelLeftTitleLength");
    sheetGrid->setRowStretch(8, 1);
    middle->addWidget(sheet);

    // Layout of the label body and the preview.
    auto* right = new QVBoxLayout;
    middle->addLayout(right, 1);
    auto* layoutBox = new QGroupBox(this);
    layoutBox->setObjectName("GroupBoxLabelLayout");
    auto* layoutGrid = new QGridLayout(layoutBox);
    m_rowCount = new QScrollBar(Qt::Horizontal, layoutBox);
    m_rowCount->setObjectName("ScrollBarLabelRowCount");
    // The row and column counts are limited by LabelLayout. The full grid is created once, and
    // rows and columns beyond the counts are only hidden, so their cell texts survive changes of
    // the counts.
    m_rowCount->setRange(1, printing::LabelLayout::MaxRows);
    m_colCount = new QScrollBar(Qt::Horizontal, layoutBox);
    m_colCount->setObjectName("ScrollBarLabelColCount");
    m_colCount->setRange(1, printing::LabelLayout::MaxColumns);
    m_rowCountValue = new QLabel("1", layoutBox);
    m_colCountValue = new QLabel("1", layoutBox);
    layoutGrid->addWidget(label("sPrintLabelRow"), 0, 0);
    layoutGrid->addWidget(m_rowCount, 0, 1);
    layoutGrid->addWidget(m_rowCountValue, 0, 2);
    layoutGrid->addWidget(label("sPrintLabelCol"), 1, 0);
    layoutGrid->addWidget(m_colCount, 1, 1);
    layoutGrid->addWidget(m_colCountValue, 1, 2);
    m_layout = new QTableWidget(printing::LabelLayout::MaxRows, printing::LabelLayout::MaxColumns, layoutBox);
    m_layout->setObjectName("StringGridLabelDataFormat");
    m_layout->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_layout->setSelectionMode(QAbstractItemView::SingleSelection);
    m_layout->setHorizontalHeaderLabels(QStringList(printing::LabelLayout::MaxColumns, QString()));
    m_layout->setVerticalHeaderLabels(QStringList(printing::LabelLayout::MaxRows, QString()));
    m_layout->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_layout->setMinimumHeight(130);
    for (int r = 0; r < printing::LabelLayout::MaxRows; ++r)
        for (int c = 0; c < printing::LabelLayout::MaxColumns; ++c)
            m_layout->setItem(r, c, new QTableWidgetItem);
    layoutGrid->addWidget(m_layout, 2, 0, 1, 3);
    // One shared editable combo box floats over the clicked cell. As a child of the viewport, it
    // can take the cell's visual rectangle directly as its geometry.
    m_cellChoice = new QComboBox(m_layout->viewport());
    m_cellChoice->setObjectName("ComboBoxLabelGridData");
    m_cellChoice->setEditable(true);
    m_cellChoice->setInsertPolicy(QComboBox::NoInsert);
    m_cellChoice->hide();
    // Both the combo box and its line edit are watched, since focus can leave from either.
    m_cellChoice->installEventFilter(this);
    m_cellChoice->lineEdit()->installEventFilter(this);
    connect(m_layout, &QTableWidget::cellPressed, this, &TFormPrintLabel::onclickLabelData);
    // Column widths are part of the label, so resizing a column repaints the preview.
    connect(m_layout->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { ButtonRefreshPreviewLabelClick(); });
    connect(m_rowCount, &QScrollBar::valueChanged, this, &TFormPrintLabel::ScrollBarLabelRowCountChange);
    connect(m_colCount, &QScrollBar::valueChanged, this, &TFormPrintLabel::ScrollBarLabelColCountChange);
    right->addWidget(layoutBox, 1);

    auto* previewBox = new QGroupBox(this);
    previewBox->setObjectName("GroupBoxLabelPreview");
    m_captioned.emplace_back(previewBox, "sPrintLabelPreview");
    auto* previewLayout = new QVBoxLayout(previewBox);
    m_preview = new LabelPreview(this);
    previewLayout->addWidget(m_preview, 1);
    m_refresh = new QPushButton(previewBox);
    m_refresh->setObjectName("ButtonRefreshPreviewLabel");
    m_captioned.emplace_back(m_refresh, "sPrintLabelPreview");
    connect(m_refresh, &QPushButton::clicked, this, &TFormPrintLabel::ButtonRefreshPreviewLabelClick);
    previewLayout->addWidget(m_refresh, 0, Qt::AlignRight);
    right->addWidget(previewBox, 1);

    // Schemes, fonts, Distinct and printing.
    auto* bottom = new QGridLayout;
    root->addLayout(bottom);
    m_schemes = new QComboBox(this);
    m_schemes->setObjectName("ComboBoxLabelSchemes");
    m_saveScheme = new QPushButton(this);
    m_saveScheme->setObjectName("ButtonSaveLabelScheme");
    m_fontButton = new QPushButton(this);
    m_fontButton->setObjectName("ButtonLabelFontSetup");
    m_distinct = new QPushButton(this);
    m_distinct->setObjectName("ButtonMergeTheSame");
    m_printSetup = new QPushButton(this);
    m_printSetup->setObjectName("ButtonPrintSetup");
    m_captioned.emplace_back(m_printSetup, "sPrintLabelPrintSetup");
    m_fromRow = Box("EditPrintLabelFromRow", this, 40);
    m_fromCol = Box("EditPrintLabelFromCol", this, 40);
    m_fromRow->setText("1");
    m_fromCol->setText("1");
    m_printAll = new QPushButton(this);
    m_printAll->setObjectName("ButtonPrintAllLabel");
    m_captioned.emplace_back(m_printAll, "sPrintLabelPrintAll");
    m_printSelected = new QPushButton(this);
    m_printSelected->setObjectName("ButtonPrintSelected");
    m_captioned.emplace_back(m_printSelected, "sPrintLabelPrintSelected");
    m_close = new QPushButton(this);
    m_close->setObjectName("ButtonCloseLabel");
    // The Close text is taken from a temporary standard button box, so it matches the platform's
    // standard Close button.
    m_close->setText(QDialogButtonBox(QDialogButtonBox::Close).button(QDialogButtonBox::Close)->text());

    auto* schemeLine = new QHBoxLayout;
    schemeLine->addWidget(m_schemes, 1);
    schemeLine->addWidget(m_saveScheme);
    schemeLine->addWidget(m_fontButton);
    schemeLine->addWidget(m_distinct);
    schemeLine->addWidget(m_printSetup);
    bottom->addLayout(schemeLine, 0, 0);
    auto* printLine = new QHBoxLayout;
    printLine->addWidget(label("sPrintLabelFrom"));
    printLine->addWidget(label("sPrintLabelFromRow"));
    printLine->addWidget(m_fromRow);
    printLine->addWidget(label("sPrintLabelFromCol"));
    printLine->addWidget(m_fromCol);
    printLine->addStretch(1);
    printLine->addWidget(m_printAll);
    printLine->addWidget(m_printSelected);
    printLine->addWidget(m_close);
    bottom->addLayout(printLine, 1, 0);

    connect(m_schemes, &QComboBox::activated, this, [this] { onchangeLabelScheme(); });
    connect(m_saveScheme, &QPushButton::clicked, this, &TFormPrintLabel::ButtonSaveLabelSchemeClick);
    connect(m_fontButton, &QPushButton::clicked, this, &TFormPrintLabel::ButtonLabelFontSetupClick);
    connect(m_distinct, &QPushButton::clicked, this, &TFormPrintLabel::ButtonMergeTheSameClick);
    connect(m_printSetup, &QPushButton::clicked, this, &TFormPrintLabel::ButtonPrintSetupClick);
    connect(m_printAll, &QPushButton::clicked, this, &TFormPrintLabel::ButtonPrintAllLabelClick);
    connect(m_printSelected, &QPushButton::clicked, this, &TFormPrintLabel::ButtonPrintSelectedClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    // Every change of a sheet field, title or the measure redraws the preview.
    for (QLineEdit* edit : {m_colNumber, m_rowNumber, m_horizontalGap, m_verticalGap, m_lengthMarge,
                            m_widthMarge, m_topTitleWidth, m_leftTitleLength, m_topCaption, m_leftCaption})
        connect(edit, &QLineEdit::textChanged, this, &TFormPrintLabel::FieldChanged);
    for (QCheckBox* check : {m_topTitle, m_leftTitle})
        connect(check, &QCheckBox::toggled, this, &TFormPrintLabel::FieldChanged);
    for (QComboBox* combo : {m_measure, m_topData, m_leftData})
        connect(combo, &QComboBox::currentIndexChanged, this, &TFormPrintLabel::FieldChanged);
    resize(980, 680);
}

void TFormPrintLabel::RefreshPrintLabelCaption()
{
    const captions::CaptionTable& table = m_settings.Captions;
    setWindowTitle(Qs(table.Text("sPrintLabel")));
    // The item order is fixed: 0 is inch, 1 is mm.
    m_measure->setItemText(0, Qs(table.Text("sPrintLabelInch")));
    m_measure->setItemText(1, Qs(table.Text("sPrintLabelMm")));
    for (auto& [widget, key] : m_captioned) {
        // The suffix stored on the widget, if any, is appended to its caption.
        const QString text = Qs(table.Text(key)) + widget->property("captionSuffix").toString();
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(text);
        else
            SetWidgetText(widget, text);
    }
    ApplyCaption(this, "ButtonSaveLabelScheme", "Save File Button", table);
    ApplyCaption(this, "ButtonLabelFontSetup", "Print Font Setup Button", table);
    m_distinct->setText(Qs(table.Text("Distinct Label Caption")));
    // The layout grid's parent is the group box created for it in BuildControls.
    qobject_cast<QGroupBox*>(m_layout->parentWidget())->setTitle(Qs(table.Text("Layout Caption")));
    m_schemes->clear();
    // The list shows scheme numbers from 1, so list index i is scheme i + 1 in the file.
    for (int i = 1; i <= printing::LabelSchemeCount; ++i)
        m_schemes->addItem(Qs(table.Text("sLabelScheme")) + " " + QString::number(i));
    // No scheme is selected after the captions are refreshed.
    m_schemes->setCurrentIndex(-1);
}

void TFormPrintLabel::SetLabelData(const app::LabelData& data)
{
    m_columnList = data.titles;
    m_table.SetData(data.titles, data.rows);
    // New data enables Distinct again; each merge disables it.
    m_distinct->setEnabled(true);
    FillDataTable();
    if (m_table.RowCount() > 0)
        m_data->setCurrentCell(0, 0);
}

void TFormPrintLabel::SetSchemeIndex(int index)
{
    // Indexes out of range leave no scheme selected. Setting the index does not emit activated, so
    // the scheme is loaded later, by showEvent.
    m_schemes->setCurrentIndex(index >= 0 && index < m_schemes->count() ? index : -1);
}

int TFormPrintLabel::SchemeIndex() const
{
    return m_schemes->currentIndex();
}

void TFormPrintLabel::FillDataTable()
{
    // At most DisplayedColumns columns are shown; the table keeps all its columns for the labels.
    const int shown = std::min(m_table.ColumnCount(), printing::LabelTable::DisplayedColumns);
    // Signals stay blocked while the grid is refilled, so the passing states don't repaint the
    // preview.
    QSignalBlocker block(m_data);
    m_data->clear();
    m_data->setColumnCount(shown);
    m_data->setRowCount(m_table.RowCount());
    QStringList titles;
    for (int c = 0; c < shown; ++c)
        titles << Qs(m_table.Titles()[static_cast<size_t>(c)]);
    m_data->setHorizontalHeaderLabels(titles);
    // LabelTable rows are numbered from 1 and widget rows from 0; CurrentDataRow converts back.
    for (int r = 1; r <= m_table.RowCount(); ++r)
        for (int c = 0; c < shown; ++c)
            m_data->setItem(r - 1, c, new QTableWidgetItem(Qs(m_table.Value(r, c))));
}

void TFormPrintLabel::showEvent(QShowEvent* event)
{
    // Each showing starts again from the saved printer orientation, then reloads the column lists
    // and the selected scheme.
    SetPortrait(m_settings.Printer.portrait);
    onshowlabelprint();
    QDialog::showEvent(event);
}

printing::PrinterSetup TFormPrintLabel::LabelPrinterSetup() const
{
    // A copy of the shared printer setup in which only the orientation is replaced by the dialog's
    // own.
    printing::PrinterSetup setup = m_settings.Printer;
    setup.portrait = m_portrait;
    return setup;
}

void TFormPrintLabel::SetPortrait(bool portrait)
{
    m_portrait = portrait;
    // The cached printable page depends on the orientation, so it is dropped here and rebuilt on
    // next use.
    m_page.reset();
}

const printing::PrintablePage& TFormPrintLabel::LabelPage()
{
    // Built on first use and kept until SetPortrait drops it.
    if (!m_page)
        m_page = PrintablePageFor(LabelPrinterSetup());
    return *m_page;
}

void TFormPrintLabel::onshowlabelprint()
{
    QStringList titles;
    for (const std::string& title : m_columnList)
        titles << Qs(title);
    // All three lists name the data columns; blocking signals keeps the clearing from counting as
    // field edits.
    for (QComboBox* combo : {m_topData, m_leftData, m_cellChoice}) {
        QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(titles);
    }
    // The selected scheme is loaded afterwards, so its column indexes refer to the fresh lists.
    onchangeLabelScheme();
}

void TFormPrintLabel::onchangeLabelScheme()
{
    printing::LabelScheme scheme = SchemeFromControls();
    // The current controls are the starting values the loader works on; with no scheme selected,
    // index −1 becomes 0. If loading fails, the controls stay as they are.
    if (!printing::LoadLabelScheme(m_startFolder / "default.opt", SchemeIndex() + 1, scheme))
        return;
    ControlsFromScheme(scheme);
    SetPortrait(scheme.portrait);
    ButtonRefreshPreviewLabelClick();
}

void TFormPrintLabel::ButtonSaveLabelSchemeClick()
{
    printing::LabelScheme scheme = SchemeFromControls();
    // The saved orientation is the dialog's own, which SchemeFromControls does not read.
    scheme.portrait = m_portrait;
    const std::string error =
        printing::SaveLabelScheme(m_startFolder / "default.opt", SchemeIndex() + 1, scheme);
    if (!error.empty())
        ShowWarning(this, Qs(error));
}

printing::LabelScheme TFormPrintLabel::SchemeFromControls() const
{
    printing::LabelScheme s;
    printing::LabelSheetFields& f = s.sheet;
    f.measure = m_measure->currentIndex();
    f.LabelColNumber = Text(m_colNumber);
    f.LabelRowNumber = Text(m_rowNumber);
    f.LabelHorizontalGap = Text(m_horizontalGap);
    f.LabelVerticalGap = Text(m_verticalGap);
    f.LengthMarge = Text(m_lengthMarge);
    f.WidthMarge = Text(m_widthMarge);
    f.TopTitleWidth = Text(m_topTitleWidth);
    f.LeftTitleLength = Text(m_leftTitleLength);
    f.PrintLabelFromRow = Text(m_fromRow);
    f.PrintLabelFromCol = Text(m_fromCol);
    printing::LabelLayout& l = s.layout;
    // Each title holds its enabled flag, its prefix text and its data column index, which is −1
    // when none is chosen.
    l.top = {m_topTitle->isChecked(), Text(m_topCaption), m_topData->currentIndex()};
    l.left = {m_leftTitle->isChecked(), Text(m_leftCaption), m_leftData->currentIndex()};
    l.rows = m_rowCount->value();
    l.columns = m_colCount->value();
    // Every cell and width is saved, including hidden ones beyond the current rows and columns.
    for (int r = 0; r < printing::LabelLayout::MaxRows; ++r)
        for (int c = 0; c < printing::LabelLayout::MaxColumns; ++c)
            l.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                m_layout->item(r, c)->text().toStdString();
    // The current pixel widths are stored; ControlsFromScheme uses only their proportions.
    for (int c = 0; c < printing::LabelLayout::MaxColumns; ++c)
        l.widths[static_cast<size_t>(c)] = m_layout->columnWidth(c);
    return s;
}

void TFormPrintLabel::ShowFieldsOnBoxes(const printing::LabelSheetFields& f)
{
    // The checks take the fields by reference; any text they rewrote in these eight size fields is
    // written back to its box.
    const std::pair<QLineEdit*, const std::string*> boxes[] = {
        {m_colNumber, &f.LabelColNumber},         {m_rowNumber, &f.LabelRowNumber},
        {m_horizontalGap, &f.LabelHorizontalGap}, {m_verticalGap, &f.LabelVerticalGap},
        {m_lengthMarge, &f.LengthMarge},          {m_widthMarge, &f.WidthMarge},
        {m_topTitleWidth, &f.TopTitleWidth},      {m_leftTitleLength, &f.LeftTitleLength},
    };
    for (const auto& [edit, text] : boxes)
        if (edit->text() != Qs(*text)) {
            QSignalBlocker block(edit);
            edit->setText(Qs(*text));
        }
}

void TFormPrintLabel::ControlsFromScheme(const printing::LabelScheme& s)
{
    // While m_loading is set, FieldChanged and the preview refresh ignore the many signals set off
    // below.
    m_loading = true;
    // A stored measure out of range becomes no selection instead of an error.
    m_measure->setCurrentIndex(s.sheet.measure >= 0 && s.sheet.measure < m_measure->count() ? s.sheet.measure
                                                                                            : -1);
    for (auto [edit, text] : {std::pair{m_colNumber, &s.sheet.LabelColNumber},
                              {m_rowNumber, &s.sheet.LabelRowNumber},
                              {m_horizontalGap, &s.sheet.LabelHorizontalGap},
                              {m_verticalGap, &s.sheet.LabelVerticalGap},
                              {m_lengthMarge, &s.sheet.LengthMarge},
                              {m_widthMarge, &s.sheet.WidthMarge},
                              {m_topTitleWidth, &s.sheet.TopTitleWidth},
                              {m_leftTitleLength, &s.sheet.LeftTitleLength},
                              {m_topCaption, &s.layout.top.caption},
                              {m_leftCaption, &s.layout.left.caption}})
        edit->setText(Qs(*text));
    m_topTitle->setChecked(s.layout.top.enabled);
    m_leftTitle->setChecked(s.layout.left.enabled);
    auto choose = [](QComboBox* combo, int index) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    };
    choose(m_topData, s.layout.top.dataColumn);
    choose(m_leftData, s.layout.left.dataColumn);
    // setValue emits nothing when the value is unchanged, so the handlers are called directly to
    // apply hiding, heights and widths in every case.
    m_rowCount->setValue(s.layout.rows);
    ScrollBarLabelRowCountChange(s.layout.rows);
    m_colCount->setValue(s.layout.columns);
    ScrollBarLabelColCountChange(s.layout.columns);
    // Only cells inside the scheme's rows and columns are loaded; hidden cells keep their earlier
    // texts.
    for (int r = 0; r < s.layout.rows; ++r)
        for (int c = 0; c < s.layout.columns; ++c)
            m_layout->item(r, c)->setText(Qs(s.layout.cells[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    {
        // Only the ratio of the widths matters to the label: narrow stored widths are widened
        // in proportion so that the cells can be read and clicked.
        QSignalBlocker block(m_layout->horizontalHeader());
        // Each width counts as at least 1, so zero or negative stored widths still get a share and
        // the sum is never zero.
        int sum = 0;
        for (int c = 0; c < s.layout.columns; ++c)
            sum += std::max(s.layout.widths[static_cast<size_t>(c)], 1);
        const int room = std::max(m_layout->viewport()->width() - 2, 200);
        // Sums narrower than the room are scaled up together. Stored widths 50 and 150 with 398 px
        // of room give a scale of 1.99, so 99 and 298 px; wider sums keep their stored widths.
        const double scale = sum < room ? static_cast<double>(room) / sum : 1.0;
        for (int c = 0; c < s.layout.columns; ++c)
            m_layout->setColumnWidth(
                c, static_cast<int>(std::max(s.layout.widths[static_cast<size_t>(c)], 1) * scale));
    }
    m_loading = false;
    // The change flag is set at the end, so the next preview paint warns about loaded fields that
    // don't pass the checks.
    m_fieldsChanged = true;
}

void TFormPrintLabel::ScrollBarLabelRowCountChange(int value)
{
    m_rowCountValue->setText(QString::number(value));
    for (int r = 0; r < printing::LabelLayout::MaxRows; ++r)
        m_layout->setRowHidden(r, r >= value);
    ResizeLayoutRows();
    ButtonRefreshPreviewLabelClick();
}

void TFormPrintLabel::ResizeLayoutRows()
{
    const int rows = std::max(m_rowCount->value(), 1);
    // Rows share the viewport height but never drop below a text line plus 8 px; for example, 300
    // px and 4 rows give 75 px each.
    const int height = std::max(m_layout->viewport()->height() / rows, m_layout->fontMetrics().height() + 8);
    for (int r = 0; r < rows; ++r)
        m_layout->setRowHeight(r, height);
}

void TFormPrintLabel::ScrollBarLabelColCountChange(int value)
{
    m_colCountValue->setText(QString::number(value));
    QSignalBlocker block(m_layout->horizontalHeader());
    // Equal widths across the viewport, at least 40 px; for example, 402 px and 4 columns give 100
    // px each. Header signals are blocked so this does not count as a user resize.
    const int width = std::max((m_layout->viewport()->width() - 2) / std::max(value, 1), 40);
    for (int c = 0; c < printing::LabelLayout::MaxColumns; ++c) {
        m_layout->setColumnHidden(c, c >= value);
        if (c < value)
            m_layout->setColumnWidth(c, width);
    }
    ButtonRefreshPreviewLabelClick();
}

void TFormPrintLabel::onclickLabelData(int row, int column)
{
    m_editRow = row;
    m_editColumn = column;
    // The editor is placed over the clicked cell and starts with the cell's trimmed text and no
    // item chosen.
    const QRect rect = m_layout->visualRect(m_layout->model()->index(row, column));
    m_cellChoice->setGeometry(rect);
    m_cellChoice->setFont(m_layout->font());
    m_cellChoice->setCurrentIndex(-1);
    m_cellChoice->setEditText(m_layout->item(row, column)->text().trimmed());
    m_cellChoice->show();
    m_cellChoice->setFocus();
}

void TFormPrintLabel::onlostfocus()
{
    // Focus-out notices that arrive after the editor is already hidden do nothing.
    if (!m_cellChoice->isVisible())
        return;
    m_cellChoice->hide();
    if (m_editRow >= 0 && m_editColumn >= 0)
        m_layout->item(m_editRow, m_editColumn)->setText(m_cellChoice->currentText());
    // The cell is forgotten, so a later stray call writes nothing.
    m_editRow = m_editColumn = -1;
    FieldChanged();
}

bool TFormPrintLabel::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_cellChoice || watched == m_cellChoice->lineEdit()) &&
        event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // The box's own list popping up is not a loss of focus.
        if (focus->reason() != Qt::PopupFocusReason && !m_cellChoice->hasFocus())
            QTimer::singleShot(0, this, [this] {
                if (!m_cellChoice->hasFocus() && !m_cellChoice->view()->isVisible())
                    onlostfocus();
            });
    }
    // The filter only watches; it never consumes an event.
    return QDialog::eventFilter(watched, event);
}

void TFormPrintLabel::FieldChanged()
{
    if (m_loading)
        return;
    m_fieldsChanged = true;
    ButtonRefreshPreviewLabelClick();
}

void TFormPrintLabel::ButtonRefreshPreviewLabelClick()
{
    if (m_loading)
        return;
    // Sets the flag so the coming repaint checks the fields and warns; the drawing waits for the
    // preview's paint event.
    m_fieldsChanged = true;
    m_preview->update();
}

void TFormPrintLabel::ShowOutcome(const data::Outcome& outcome)
{
    // The sheet settings the checks name, each with its box.
    const std::pair<data::SettingsField, QLineEdit*> boxes[] = {
        {data::SettingsField::LabelColNumber, m_colNumber},
        {data::SettingsField::LabelRowNumber, m_rowNumber},
        {data::SettingsField::LabelHorizontalGap, m_horizontalGap},
        {data::SettingsField::LabelVerticalGap, m_verticalGap},
        {data::SettingsField::LengthMarge, m_lengthMarge},
        {data::SettingsField::WidthMarge, m_widthMarge},
        {data::SettingsField::TopTitleWidth, m_topTitleWidth},
        {data::SettingsField::LeftTitleLength, m_leftTitleLength},
        {data::SettingsField::PrintLabelFromRow, m_fromRow},
        {data::SettingsField::PrintLabelFromCol, m_fromCol},
    };
    // The box of the failing field, if it is one of these, gets focus before the warning appears.
    for (const auto& [field, box] : boxes)
        if (field == outcome.field)
            box->setFocus();
    ShowWarning(this, Qs(outcome.message));
}

bool TFormPrintLabel::ReadPrintLabelOption(bool warn)
{
    printing::LabelSheetFields fields = SchemeFromControls().sheet;
    // The check also fills m_geometry, which both the preview and printing use.
    const data::Outcome out =
        printing::ReadPrintLabelOption(fields, LabelPage(), m_settings.Captions, m_geometry);
    ShowFieldsOnBoxes(fields);
    if (!out.Ok() && warn)
        ShowOutcome(out);
    return out.Ok();
}

bool TFormPrintLabel::ReadPrintOptions()
{
    printing::LabelSheetFields fields = SchemeFromControls().sheet;
    // Failures here always warn; ReadPrintLabelOption leaves that choice to its caller.
    const data::Outcome out =
        printing::ReadPrintOptions(fields, LabelPage(), m_settings.Captions, m_geometry);
    ShowFieldsOnBoxes(fields);
    if (!out.Ok())
        ShowOutcome(out);
    return out.Ok();
}

bool TFormPrintLabel::PaintPreview(QPainter& painter)
{
    // Only a change since the last warning warns again; uncovering the box repaints silently.
    const bool warn = m_fieldsChanged;
    // Cleared before the check, so each change queues at most one warning.
    m_fieldsChanged = false;
    printing::LabelSheetFields fields = SchemeFromControls().sheet;
    data::Outcome out = printing::ReadPrintLabelOption(fields, LabelPage(), m_settings.Captions, m_geometry);
    if (!out.Ok()) {
        // The warning is posted to the event loop instead of being shown during the paint, and
        // only while the dialog is visible.
        if (warn && isVisible())
            QTimer::singleShot(0, this, [this, out] { ShowOutcome(out); });
        return false;
    }
    if (warn)
        QTimer::singleShot(0, this, [this, fields] { ShowFieldsOnBoxes(fields); });
    QFont font = m_preview->font();
    font.setFixedPitch(true);
    // The preview font gets a fixed-pitch typewriter hint; the drawing receives the pixel size
    // that font actually resolves to.
    font.setStyleHint(QFont::TypeWriter);
    printing::DrawingFont drawingFont;
    drawingFont.family = font.family().toStdString();
    drawingFont.pixelHeight = QFontInfo(font).pixelSize();
    // The frame comes from the checked geometry at the screen's logical DPI and starts at the
    // preview's origin, so the label appears at full size.
    const int dpi = m_preview->logicalDpiY();
    const printing::LabelScheme scheme = SchemeFromControls();
    const auto commands = printing::DrawLabel(scheme.layout, m_table, CurrentDataRow(),
                                              printing::FrameOf(m_geometry, 0, 0, dpi), drawingFont);
    PaintCommands(painter, commands);
    return true;
}

int TFormPrintLabel::CurrentDataRow() const
{
    // Converts the widget's 0-based current row to the table's 1-based row; with no current row
    // this gives 0.
    return m_data->currentRow() + 1;
}

void TFormPrintLabel::SortByHeader(int column)
{
    // The table sorts itself, and the grid is refilled from it.
    m_table.SortByColumn(column);
    FillDataTable();
    ButtonRefreshPreviewLabelClick();
}

void TFormPrintLabel::ButtonPrintAllLabelClick()
{
    // Rows 1 to RowCount: the whole table.
    PrintLabelFromTo(1, m_table.RowCount());
}

void TFormPrintLabel::ButtonPrintSelectedClick()
{
    const QList<QTableWidgetSelectionRange> ranges = m_data->selectedRanges();
    // With no selection, the empty range 0 to −1 is passed on.
    if (ranges.isEmpty())
        return PrintLabelFromTo(0, -1);
    int first = ranges.front().topRow();
    int last = ranges.front().bottomRow();
    // Several selected ranges merge into one span from the topmost to the bottommost row,
    // including any unselected rows between them; +1 converts to the table's 1-based rows.
    for (const auto& range : ranges) {
        first = std::min(first, range.topRow());
        last = std::max(last, range.bottomRow());
    }
    PrintLabelFromTo(first + 1, last + 1);
}

void TFormPrintLabel::PrintLabelFromTo(int nFromRow, int nToRow)
{
    // Checked first, which also refreshes m_geometry for the page layout.
    if (!ReadPrintOptions())
        return;
    const printing::LabelScheme scheme = SchemeFromControls();
    const std::unique_ptr<QPrinter> printer = MakePrinter(LabelPrinterSetup());
    const printing::Drawing doc = printing::LabelPages(
        scheme.layout, m_table, m_geometry, nFromRow, std::min(nToRow, m_table.RowCount()),
        printer->resolution(), printing::LabelFont(m_settings.Options));
    // An empty drawing, or ReadyToPrint returning false, ends without a message.
    if (doc.pages.empty() || !ReadyToPrint(this, Qs(m_startFolder.string()), *printer, m_settings.Printer))
        return;
    const QString error = PrintDrawing(*printer, doc);
    if (!error.isEmpty())
        ShowWarning(this, error);
}

void TFormPrintLabel::ButtonPrintSetupClick()
{
    if (std::optional<printing::PrinterSetup> chosen =
            PrintSetupDialog(this, m_printSetup->text(), LabelPrinterSetup())) {
        // The orientation is the labels' (a saved scheme keeps it); the printer, paper and the
        // rest are where every later print starts.
        SetPortrait(chosen->portrait);
        // The shared setup keeps its earlier orientation.
        chosen->portrait = m_settings.Printer.portrait;
        m_settings.Printer = *chosen;
    }
    // The preview repaints even after a cancel; the cached page was reset only if a setup was
    // chosen.
    ButtonRefreshPreviewLabelClick();
}

void TFormPrintLabel::ButtonLabelFontSetupClick()
{
    printing::ChosenFont font;
    font.name = m_settings.Options.LabelFontName;
    font.size = m_settings.Options.LabelFontSize;
    if (const std::optional<printing::ChosenFont> chosen = ChooseFont(this, m_fontButton->text(), font))
        printing::ApplyChosenLabelFont(m_settings.Options, *chosen);
}

void TFormPrintLabel::ButtonMergeTheSameClick()
{
    // Merges identical rows in the table; Distinct stays disabled until SetLabelData brings new
    // data.
    m_table.Distinct();
    FillDataTable();
    if (m_table.RowCount() > 0)
        m_data->setCurrentCell(0, 0);
    m_distinct->setEnabled(false);
    ButtonRefreshPreviewLabelClick();
}

} // namespace barvell::gui
