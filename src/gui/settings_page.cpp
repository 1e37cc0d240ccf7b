/*
 * Builds the Configure tab, and every control writes straight into the shared SettingsState, most
 * of them through lambdas that set one option field each. RefreshFromWorkspace copies the state
 * into the controls, and RefreshCaption sets their texts from the caption table. The user-only
 * signals (textEdited, clicked) keep the refresh from writing values back. Actions the window must
 * follow up are reported as signals: CaptionsChanged after caption or unit changes, OutcomeRaised
 * for a bad minimum length, and TypeNamesChanged after the type dialog. The constructor builds
 * every control before SetTabOrder and RefreshFromWorkspace, since both use the member pointers.
 */
#include "gui/settings_page.h"

#include "captions/caption_file.h"
#include "captions/language.h"
#include "data/option_file.h"
#include "data/text_util.h"
#include "data/type_list.h"
#include "engine/method.h"
#include "gui/caption_apply.h"
#include "gui/file_dialogs.h"
#include "gui/message_box.h"
#include "gui/printer_dialogs.h"
#include "gui/select_language_form.h"
#include "gui/type_setup_form.h"
#include "printing/printer_font.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace barvell::gui {

namespace {

// The time limit of the optimal method, in seconds: at least one, at most a day (as the job
// clamps a value read from the option file).
constexpr int MinPlanSeconds = 1;
constexpr int MaxPlanSeconds = 86400;

QLabel* NamedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// A one-line box wide enough for about chars characters of the page's font.
QLineEdit* NamedEdit(const char* name, int chars, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // With a '0' 7 pixels wide and chars 12, the box is at least 84 pixels wide.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars);
    return edit;
}

QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Clicking into a caption editor box selects its whole text (OnClickEditCaption, OnClickEditHint).
class SelectAllOnClick : public QObject
{
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The selection is made after the release has been handled, through a zero-delay single
        // shot. If it ran at once, the line edit's own release handling would set the cursor and
        // drop the selection.
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        // Returning the base result lets the click reach the box normally.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

SettingsPage::SettingsPage(app::SettingsState& settings, const app::TablesState& tables,
                           std::filesystem::path startFolder, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_tables(tables), m_startFolder(std::move(startFolder))
{
    setObjectName("TabSheetConfigure");

    // The two columns sit on one content widget inside a frameless scroll area, so a small window
    // scrolls instead of squeezing the groups.
    auto* content = new QWidget;
    content->setObjectName("SettingsContent");
    auto* columns = new QGridLayout(content);
    columns->setHorizontalSpacing(24);
    columns->setVerticalSpacing(12);
    columns->addWidget(BuildJobSettings(content), 0, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    right->addWidget(BuildPrinterGroup(content));
    right->addWidget(BuildCaptionEditor(content));
    right->addStretch(1);
    columns->addLayout(right, 0, 1);
    // Column 1 takes spare width and an empty row 1 takes spare height, so the groups stay at the
    // top left.
    columns->setColumnStretch(1, 1);
    columns->setRowStretch(1, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("SettingsScroll");
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    SetTabOrder();
    RefreshFromWorkspace();
}

QWidget* SettingsPage::BuildJobSettings(QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    data::OptionSettings& options = m_settings.Options;

    auto* cutting = new QGroupBox(column);
    cutting->setObjectName("GroupBoxCutting");
    auto* form = new QFormLayout(cutting);
    m_bladeWidth = NamedEdit("EditBladeWidth", 12, cutting);
    m_measure = NamedEdit("EditMeasure", 12, cutting);
    QLabel* bladeLabel = NamedLabel("LabelSetupBladeWidth", cutting);
    QLabel* measureLabel = NamedLabel("LabelSetupMeasure", cutting);
    bladeLabel->setBuddy(m_bladeWidth);
    measureLabel->setBuddy(m_measure);
    form->addRow(bladeLabel, m_bladeWidth);
    form->addRow(measureLabel, m_measure);
    m_costOptimize = new QCheckBox(cutting);
    m_costOptimize->setObjectName("CheckBoxCostOptimize");
    m_bundleOptimize = new QCheckBox(cutting);
    m_bundleOptimize->setObjectName("chkBundleOptimize");
    form->addRow(m_costOptimize);
    form->addRow(m_bundleOptimize);
    // The planning method: the values are the option file's words, the texts come from captions.
    m_planMethod = new QComboBox(cutting);
    m_planMethod->setObjectName("ComboBoxPlanMethod");
    for (const engine::MethodInfo& method : engine::Methods())
        m_planMethod->addItem(QString(), static_cast<int>(method.kind));
    m_planMethod->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_planTimeLimit = new QSpinBox(cutting);
    m_planTimeLimit->setObjectName("SpinEditPlanTimeLimit");
    m_planTimeLimit->setRange(MinPlanSeconds, MaxPlanSeconds);
    m_planTimeLimit->setAccelerated(true);
    QLabel* methodLabel = NamedLabel("LabelPlanMethod", cutting);
    QLabel* timeLabel = NamedLabel("LabelPlanTimeLimit", cutting);
    methodLabel->setBuddy(m_planMethod);
    timeLabel->setBuddy(m_planTimeLimit);
    form->addRow(methodLabel, m_planMethod);
    form->addRow(timeLabel, m_planTimeLimit);
    // textEdited fires only on user typing, so the setText calls in RefreshFromWorkspace do not
    // write the options back.
    connect(m_bladeWidth, &QLineEdit::textEdited, this,
            [&options](const QString& text) { options.BladeWidth = text.toStdString(); });
    connect(m_measure, &QLineEdit::textEdited, this, [this, &options](const QString& text) {
        options.Measure = text.toStdString();
        // In best-dimension mode the stocks' price title names the unit.
        if (m_tables.BestDimension)
            emit CaptionsChanged();
    });
    connect(m_costOptimize, &QCheckBox::toggled, this, [&options](bool on) { options.CostOptimize = on; });
    // chkBundleOptimizeClick: the box is the setting the job reads.
    connect(m_bundleOptimize, &QCheckBox::toggled, this,
            [&options](bool on) { options.BundleOptimize = on; });
    // Index -1 comes from a cleared combo or from a findData that found no match, and it changes
    // nothing.
    connect(m_planMethod, &QComboBox::currentIndexChanged, this, [this, &options](int index) {
        if (index < 0)
            return;
        const auto kind = static_cast<engine::MethodKind>(m_planMethod->itemData(index).toInt());
        options.PlanMethod = engine::MethodWord(kind);
        // The time limit can be edited only for methods that are time-limited.
        m_planTimeLimit->setEnabled(engine::InfoOf(kind).timeLimited);
    });
    connect(m_planTimeLimit, &QSpinBox::valueChanged, this,
            [&options](int seconds) { options.PlanTimeLimit = seconds; });

    auto* scrap = new QGroupBox(column);
    scrap->setObjectName("GroupBoxScrapCriteria");
    auto* scrapForm = new QFormLayout(scrap);
    m_minLength = NamedEdit("EditMinOffcutLength1", 12, scrap);
    m_offcutsPrefix = NamedEdit("EditOffcutsPrefix", 12, scrap);
    QLabel* minLabel = NamedLabel("LabelSetupMinScrap1", scrap);
    QLabel* prefixLabel = NamedLabel("LabeledEditOffcutsPrefix", scrap);
    minLabel->setBuddy(m_minLength);
    prefixLabel->setBuddy(m_offcutsPrefix);
    scrapForm->addRow(minLabel, m_minLength);
    scrapForm->addRow(prefixLabel, m_offcutsPrefix);
    connect(m_minLength, &QLineEdit::textEdited, this, &SettingsPage::OnChangeMinLength);
    // Typing checks the value at once, while the warning is raised only when editing finishes.
    connect(m_minLength, &QLineEdit::editingFinished, this, &SettingsPage::OnMinLengthFinished);
    connect(m_offcutsPrefix, &QLineEdit::textEdited, this,
            [&options](const QString& text) { options.OffcutsPrefix = text.toStdString(); });

    auto* speed = new QGroupBox(column);
    speed->setObjectName("GroupBoxSpeed");
    auto* speedLayout = new QVBoxLayout(speed);
    m_speedLabel = NamedLabel("LabelOptimizeSpeedTrackbar", speed);
    m_speedLabel->setAlignment(Qt::AlignHCenter);
    m_speed = new QSlider(Qt::Horizontal, speed);
    m_speed->setObjectName("TrackBarSpeed");
    // Three speed levels, 0 to 2, one step per page key.
    m_speed->setRange(0, 2);
    m_speed->setPageStep(1);
    m_speed->setTickPosition(QSlider::TicksBelow);
    m_speed->setTickInterval(1);
    m_speedLabel->setBuddy(m_speed);
    speedLayout->addWidget(m_speedLabel);
    speedLayout->addWidget(m_speed);
    // OnChangeOptimizeSpeedTrackbar.
    connect(m_speed, &QSlider::valueChanged, this, [&options](int value) { options.SpeedLevel = value; });

    auto* types = new QGroupBox(column);
    types->setObjectName("GroupBoxMaterialType");
    auto* typesLayout = new QHBoxLayout(types);
    m_typeSetup = NamedButton("ButtonTypeSetup", QString(), types);
    typesLayout->addWidget(m_typeSetup);
    typesLayout->addStretch(1);
    connect(m_typeSetup, &QPushButton::clicked, this, &SettingsPage::ButtonTypeSetupClick);

    layout->addWidget(cutting);
    layout->addWidget(scrap);
    layout->addWidget(speed);
    layout->addWidget(types);
    return column;
}

QWidget* SettingsPage::BuildPrinterGroup(QWidget* parent)
{
    data::OptionSettings& options = m_settings.Options;
    auto* printer = new QGroupBox(parent);
    printer->setObjectName("GroupBoxPrinterFont");
    auto* form = new QFormLayout(printer);
    m_fontName = NamedEdit("EditPrinterFontName", 16, printer);
    m_fontSize = NamedEdit("EditPrinterFontSize", 5, printer);
    // Name and size are shown only and change only through the font dialog.
    m_fontName->setReadOnly(true);
    m_fontSize->setReadOnly(true);
    m_fontSetup = NamedButton("ButtonFontSetup", QString(), printer);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_fontSize);
    sizeRow->addWidget(m_fontSetup);
    sizeRow->addStretch(1);
    QLabel* nameLabel = NamedLabel("LabelPrinterFontName", printer);
    QLabel* sizeLabel = NamedLabel("LabelPrinterFontSize", printer);
    QLabel* titleLabel = NamedLabel("LabelPrintTitle", printer);
    m_printTitle = NamedEdit("EditPrintTitle", 24, printer);
    nameLabel->setBuddy(m_fontName);
    // The size label's mnemonic goes to the font button, because the size box itself is read-only.
    sizeLabel->setBuddy(m_fontSetup);
    titleLabel->setBuddy(m_printTitle);
    form->addRow(nameLabel, m_fontName);
    form->addRow(sizeLabel, sizeRow);
    form->addRow(titleLabel, m_printTitle);
    connect(m_fontSetup, &QPushButton::clicked, this, &SettingsPage::ButtonFontSetupClick);
    connect(m_printTitle, &QLineEdit::textEdited, this,
            [&options](const QString& text) { options.PrintTitle = text.toStdString(); });
    return printer;
}

QWidget* SettingsPage::BuildCaptionEditor(QWidget* parent)
{
    auto* language = new QGroupBox(parent);
    language->setObjectName("GroupBoxLanguage");
    auto* layout = new QVBoxLayout(language);
    auto* buttons = new QHBoxLayout;
    m_selectLanguage = NamedButton("btnSelectLanguage", QStringLiteral("Select Language"), language);
    m_customCaption = new QCheckBox(QStringLiteral("Custom Captions"), language);
    m_customCaption->setObjectName("CheckBoxCustomCaption");
    m_customCaption->setToolTip(QStringLiteral("Change any captions"));
    buttons->addWidget(m_selectLanguage);
    buttons->addSpacing(16);
    buttons->addWidget(m_customCaption);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_selectLanguage, &QPushButton::clicked, this, &SettingsPage::btnSelectLanguageClick);
    connect(m_customCaption, &QCheckBox::toggled, this, &SettingsPage::CheckBoxCustomCaptionClick);

    // The title doubles its ampersand so that one shows.
    m_captionEditor = new QGroupBox(QStringLiteral("Custom ANY Language && Captions"), language);
    m_captionEditor->setObjectName("GroupBoxSetupCaption");
    auto* form = new QFormLayout(m_captionEditor);
    m_captionKeys = new QComboBox(m_captionEditor);
    m_captionKeys->setObjectName("ComboBoxInterfaceCaption");
    m_captionKeys->setMaxVisibleItems(20);
    m_captionKeys->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const captions::CaptionTable& table = m_settings.Captions;
    for (int i = 0; i < table.Count(); ++i)
        m_captionKeys->addItem(Qs(table.ItemText(i)));
    // No entry starts selected, so both edit boxes stay empty until the user picks one. The change
    // signal is connected further down, so filling and clearing the combo here calls no slot.
    m_captionKeys->setCurrentIndex(-1);
    m_captionEdit = NamedEdit("EditModifyCaption", 30, m_captionEditor);
    m_hintEdit = NamedEdit("EditModifyHint", 30, m_captionEditor);
    auto* selectAll = new SelectAllOnClick(this);
    m_captionEdit->installEventFilter(selectAll);
    m_hintEdit->installEventFilter(selectAll);
    m_captionEditLabel = new QLabel(QStringLiteral("Caption"), m_captionEditor);
    m_captionEditLabel->setObjectName("LabelModifyCaption");
    m_captionEditLabel->setBuddy(m_captionEdit);
    m_hintEditLabel = new QLabel(QStringLiteral("Hint"), m_captionEditor);
    m_hintEditLabel->setObjectName("LabelModifyHint");
    m_hintEditLabel->setBuddy(m_hintEdit);
    form->addRow(m_captionKeys);
    form->addRow(m_captionEditLabel, m_captionEdit);
    form->addRow(m_hintEditLabel, m_hintEdit);

    m_confirmCaption = NamedButton("ButtonConfirmCaption", QStringLiteral("Confirm"), m_captionEditor);
    m_loadCaption = NamedButton("ButtonLoadCaption", QStringLiteral("Load Caption file"), m_captionEditor);
    m_saveCaption = NamedButton("ButtonSaveCaption", QStringLiteral("Save Caption file"), m_captionEditor);
    m_setAsDefault =
        NamedButton("ButtonSetAsDefaultCaption", QStringLiteral("Set As Default"), m_captionEditor);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(m_confirmCaption);
    fileButtons->addSpacing(12);
    fileButtons->addWidget(m_loadCaption);
    fileButtons->addWidget(m_saveCaption);
    fileButtons->addWidget(m_setAsDefault);
    fileButtons->addStretch(1);
    form->addRow(fileButtons);
    connect(m_captionKeys, &QComboBox::currentIndexChanged, this,
            &SettingsPage::ComboBoxInterfaceCaptionChange);
    connect(m_confirmCaption, &QPushButton::clicked, this, &SettingsPage::ButtonConfirmCaptionClick);
    connect(m_loadCaption, &QPushButton::clicked, this, &SettingsPage::ButtonLoadCaptionClick);
    connect(m_saveCaption, &QPushButton::clicked, this, &SettingsPage::ButtonSaveCaptionClick);
    connect(m_setAsDefault, &QPushButton::clicked, this, &SettingsPage::ButtonSetAsDefaultCaptionClick);
    // Enter in either box confirms, as the button beside them would.
    connect(m_captionEdit, &QLineEdit::returnPressed, this, &SettingsPage::ButtonConfirmCaptionClick);
    connect(m_hintEdit, &QLineEdit::returnPressed, this, &SettingsPage::ButtonConfirmCaptionClick);

    layout->addWidget(m_captionEditor);
    // The editor starts hidden; its check box is not saved.
    m_captionEditor->setVisible(false);
    return language;
}

void SettingsPage::SetTabOrder()
{
    const QList<QWidget*> order = {
        m_bladeWidth, m_measure,        m_costOptimize,   m_bundleOptimize, m_planMethod,  m_planTimeLimit,
        m_minLength,  m_offcutsPrefix,  m_speed,          m_typeSetup,      m_fontName,    m_fontSize,
        m_fontSetup,  m_printTitle,     m_selectLanguage, m_customCaption,  m_captionKeys, m_captionEdit,
        m_hintEdit,   m_confirmCaption, m_loadCaption,    m_saveCaption,    m_setAsDefault};
    // Each widget is chained to the next, so Tab runs through the list in this order.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void SettingsPage::RefreshFromWorkspace()
{
    const data::OptionSettings& o = m_settings.Options;
    m_bladeWidth->setText(Qs(o.BladeWidth));
    m_measure->setText(Qs(o.Measure));
    m_costOptimize->setChecked(o.CostOptimize);
    m_bundleOptimize->setChecked(o.BundleOptimize);
    // An unknown word in the option file plans with the standard method, as the job does.
    const engine::MethodKind kind = engine::MethodOf(o.PlanMethod);
    const bool timeLimited = engine::InfoOf(kind).timeLimited;
    {
        // The blocker stops the combo's lambda from writing the method word back. The time limit's
        // enabled state is set explicitly just below instead.
        const QSignalBlocker quiet(m_planMethod);
        m_planMethod->setCurrentIndex(m_planMethod->findData(static_cast<int>(kind)));
    }
    m_planTimeLimit->setEnabled(timeLimited);
    {
        const QSignalBlocker quiet(m_planTimeLimit);
        // A stored limit outside the range shows clamped: 0 shows as 1 and 100000 shows as 86400.
        // The stored option itself is not changed.
        m_planTimeLimit->setValue(std::clamp(o.PlanTimeLimit, MinPlanSeconds, MaxPlanSeconds));
    }
    m_minLength->setText(Qs(o.MinOffcutLength1));
    {
        // The check runs on a copy, so refreshing only tints the box and leaves the stored options
        // unchanged.
        data::OptionSettings copy = o;
        ShowMinLengthProblem(data::OnChangeMinLength(copy, m_settings.Captions));
    }
    m_offcutsPrefix->setText(Qs(o.OffcutsPrefix));
    m_speed->setValue(o.SpeedLevel);
    m_fontName->setText(Qs(o.PrinterFontName));
    m_fontSize->setText(Qs(o.PrinterFontSize));
    m_printTitle->setText(Qs(o.PrintTitle));
    // Cursor at 0 shows the start of a long text, not its end.
    for (QLineEdit* edit : {m_bladeWidth, m_measure, m_minLength, m_offcutsPrefix, m_fontName, m_printTitle})
        edit->setCursorPosition(0);
}

void SettingsPage::RefreshCaption()
{
    const captions::CaptionTable& table = m_settings.Captions;
    ApplyCaption(this, "LabelSetupBladeWidth", "Blade Width Caption", table);
    ApplyCaption(this, "LabelSetupMeasure", "Measure Caption", table);
    ApplyCaption(this, "CheckBoxCostOptimize", "Cost Optimize Caption", table);
    ApplyCaption(this, "chkBundleOptimize", "Bundle Optimize", table);
    ApplyCaption(this, "LabelPlanMethod", "Plan Method Caption", table);
    ApplyCaption(this, "LabelPlanTimeLimit", "Plan Time Limit Caption", table);
    SetWidgetHint(m_planMethod, table.Hint("Plan Method Caption"));
    SetWidgetHint(m_planTimeLimit, table.Hint("Plan Time Limit Caption"));
    // Each method's item is found by its kind and given the caption named by that method's caption
    // key.
    for (const engine::MethodInfo& method : engine::Methods())
        m_planMethod->setItemText(m_planMethod->findData(static_cast<int>(method.kind)),
                                  Qs(table.Caption(std::string(method.captionKey))));
    ApplyCaption(this, "GroupBoxScrapCriteria", "Scrap Criteria Caption", table);
    ApplyCaption(this, "LabelSetupMinScrap1", "Scrap Min. Length Caption", table);
    ApplyCaption(this, "GroupBoxMaterialType", "Material Type Caption", table);
    ApplyCaption(this, "ButtonTypeSetup", "Material Type Setup Button", table);
    ApplyCaption(this, "GroupBoxPrinterFont", "Printer Font Setup Caption", table);
    ApplyCaption(this, "LabelPrinterFontName", "Print Font Name Caption", table);
    ApplyCaption(this, "LabelPrinterFontSize", "Printer Font Size Caption", table);
    ApplyCaption(this, "ButtonFontSetup", "Print Font Setup Button", table);
    ApplyCaption(this, "LabelPrintTitle", "Print Title Caption", table);
    // The hints of the boxes beside their labels: "Print project name on title" is the title
    // box's own hint; the size box repeats its label's hint (">=8").
    m_printTitle->setToolTip(QStringLiteral("Print project name on title"));
    SetWidgetHint(m_fontSize, table.Hint("Printer Font Size Caption"));
    ApplyControlTexts(this, m_settings.Refreshed.controls);
    // The boxes of the two setting groups on the left line up whatever their labels say.
    const QList<QLabel*> labels = {
        findChild<QLabel*>("LabelSetupBladeWidth"), findChild<QLabel*>("LabelSetupMeasure"),
        findChild<QLabel*>("LabelPlanMethod"),      findChild<QLabel*>("LabelPlanTimeLimit"),
        findChild<QLabel*>("LabelSetupMinScrap1"),  findChild<QLabel*>("LabeledEditOffcutsPrefix")};
    int labelWidth = 0;
    // Every label in both left-hand forms gets the width of the widest one. For example, widths of
    // 80 and 120 both become 120, so the boxes of the two groups start in one column.
    for (QLabel* label : labels)
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (QLabel* label : labels)
        label->setMinimumWidth(labelWidth);
}

QLineEdit* SettingsPage::FieldBox(data::SettingsField field) const
{
    // The fields of the option settings that the tab shows in a box of its own.
    const std::pair<data::SettingsField, QLineEdit*> boxes[] = {
        {data::SettingsField::BladeWidth, m_bladeWidth},
        {data::SettingsField::MinOffcutLength1, m_minLength},
    };
    // Only these two fields have a box; any other field gives null and FocusField then does
    // nothing.
    for (const auto& [shown, box] : boxes)
        if (shown == field)
            return box;
    return nullptr;
}

void SettingsPage::FocusField(data::SettingsField field)
{
    if (QLineEdit* edit = FieldBox(field)) {
        m_scroll->ensureWidgetVisible(edit);
        edit->setFocus();
        // The box is scrolled into view and its text selected, so typing replaces the value.
        edit->selectAll();
    }
}

void SettingsPage::Warn(const std::string& message)
{
    // An empty message means there is nothing to report.
    if (!message.empty())
        ShowWarning(this, Qs(message));
}

void SettingsPage::OnChangeMinLength()
{
    data::OptionSettings& options = m_settings.Options;
    options.MinOffcutLength1 = m_minLength->text().toStdString();
    // While the user types, a text that does not read keeps the last good value and tints the
    // box; the warning waits until the typing ends (Enter or leaving the box), so no keystroke
    // goes to a message box or replaces a selected text.
    ShowMinLengthProblem(data::OnChangeMinLength(options, m_settings.Captions));
}

void SettingsPage::OnMinLengthFinished()
{
    data::OptionSettings& options = m_settings.Options;
    const data::Outcome outcome = data::OnChangeMinLength(options, m_settings.Captions);
    ShowMinLengthProblem(outcome);
    // Once per text: leaving the box after the warning (the box takes the focus) asks no more.
    if (outcome.Ok() || m_minLength->text() == m_minLengthWarned) {
        if (outcome.Ok())
            m_minLengthWarned.clear();
        return;
    }
    m_minLengthWarned = m_minLength->text();
    emit OutcomeRaised(outcome);
}

void SettingsPage::ShowMinLengthProblem(const data::Outcome& outcome)
{
    // The dynamic property holds the box's own tooltip while the box is tinted; whether it is set
    // tells whether the box is tinted now.
    const char* hintProperty = "barvellHint";
    const bool tinted = m_minLength->property(hintProperty).isValid();
    if (outcome.Ok()) {
        if (tinted) {
            m_minLength->setToolTip(m_minLength->property(hintProperty).toString());
            m_minLength->setProperty(hintProperty, QVariant());
            // An empty palette returns the box to its inherited colours.
            m_minLength->setPalette(QPalette());
        }
        return;
    }
    if (!tinted)
        m_minLength->setProperty(hintProperty, m_minLength->toolTip());
    QPalette palette = m_minLength->palette();
    palette.setColor(QPalette::Base, QColor(255, 205, 205));
    m_minLength->setPalette(palette);
    const auto* labelWidget = findChild<QLabel*>("LabelSetupMinScrap1");
    const QString label = labelWidget ? labelWidget->text().remove('&') : QString();
    // With a label "Min. length" and text "abc", the tooltip reads: Min. length "abc": followed by
    // the message. The label's mnemonic ampersand is removed first.
    m_minLength->setToolTip(
        QStringLiteral("%1 \"%2\": %3").arg(label, m_minLength->text(), Qs(outcome.message)));
}

void SettingsPage::ButtonTypeSetupClick()
{
    app::SettingsState& settings = m_settings;
    // Names added in the tables join the end of the list; the list keeps its order.
    app::TypeSetupDialog::TakeEditorItems(settings.TypeNames, settings.TypeEditorItems);
    TFormSetupTypeString dialog(m_settings, m_startFolder / "default.typ", this);
    // The dialog's result is not checked: the editor list is rebuilt from its entry names however
    // it closes.
    dialog.exec();
    const std::vector<std::string> entries = dialog.EntryNames();
    settings.TypeEditorItems = data::PutTypeIntoList(settings.TypeNames, &entries);
    emit TypeNamesChanged();
}

void SettingsPage::ButtonFontSetupClick()
{
    data::OptionSettings& options = m_settings.Options;
    printing::ChosenFont font;
    font.name = options.PrinterFontName;
    font.size = printing::ReadPrinterFontSize(options.PrinterFontSize);
    font.bold = options.FontBold;
    font.italic = options.FontItalic;
    font.underline = options.FontUnderline;
    font.strikeOut = options.FontStrikeOut;
    // The size box shows the stored size text again before the dialog opens. On cancel nothing
    // else changes.
    m_fontSize->setText(Qs(options.PrinterFontSize));
    const std::optional<printing::ChosenFont> chosen = ChooseFont(this, m_fontSetup->text(), font);
    if (!chosen)
        return;
    // The chosen font is written into the options first, and the boxes then show the stored texts.
    printing::ApplyChosenPrinterFont(options, *chosen);
    m_fontName->setText(Qs(options.PrinterFontName));
    m_fontSize->setText(Qs(options.PrinterFontSize));
}

void SettingsPage::CheckBoxCustomCaptionClick(bool checked)
{
    m_captionEditor->setVisible(checked);
    // The editor opens below the other groups, so it is scrolled into view.
    if (checked)
        m_scroll->ensureWidgetVisible(m_captionEditor);
}

void SettingsPage::ComboBoxInterfaceCaptionChange(int index)
{
    const captions::CaptionEditBoxes boxes = m_settings.Captions.SelectItem(index);
    m_captionEdit->setText(Qs(boxes.caption));
    m_hintEdit->setText(Qs(boxes.hint));
    m_captionEdit->setCursorPosition(0);
    m_hintEdit->setCursorPosition(0);
    // SelectItem decides which boxes the entry uses, and each label is shown or hidden with its
    // box.
    m_captionEdit->setVisible(boxes.captionVisible);
    m_captionEditLabel->setVisible(boxes.captionVisible);
    m_hintEdit->setVisible(boxes.hintVisible);
    m_hintEditLabel->setVisible(boxes.hintVisible);
}

void SettingsPage::ShowSelectedEntry()
{
    // Nothing is re-read when no entry is selected.
    if (m_captionKeys->currentIndex() >= 0)
        ComboBoxInterfaceCaptionChange(m_captionKeys->currentIndex());
}

void SettingsPage::ButtonConfirmCaptionClick()
{
    captions::CaptionEditBoxes boxes;
    boxes.caption = m_captionEdit->text().toStdString();
    boxes.hint = m_hintEdit->text().toStdString();
    m_settings.Captions.SetCaptionIndex(m_captionKeys->currentIndex(), captions::CaptionSet::csEdit2Cap,
                                        nullptr, &boxes);
    // The window reapplies the captions, which also updates this page through RefreshCaption.
    emit CaptionsChanged();
}

void SettingsPage::ButtonLoadCaptionClick()
{
    const captions::CaptionFileDialog look = captions::LoadCaptionDialog(m_settings.Captions);
    const QString file = ChooseFile(this, FileDialogMode::Open, Qs(look.title), Qs(m_startFolder.string()),
                                    Qs(look.filterDescription), Qs(look.defaultExtension));
    if (file.isEmpty())
        return;
    captions::LoadCaptionFile(m_settings.Captions, file.toStdString());
    emit CaptionsChanged();
    // After a load the selected entry is read again, so the edit boxes show the loaded texts.
    ShowSelectedEntry();
}

void SettingsPage::ButtonSaveCaptionClick()
{
    const captions::CaptionFileDialog look = captions::SaveCaptionDialog(m_settings.Captions);
    const QString file = ChooseFile(this, FileDialogMode::Save, Qs(look.title), Qs(m_startFolder.string()),
                                    Qs(look.filterDescription), Qs(look.defaultExtension));
    if (file.isEmpty())
        return;
    // A non-empty result is the save's problem message.
    Warn(captions::SaveCaptionFile(m_settings.Captions, file.toStdString()));
}

void SettingsPage::ButtonSetAsDefaultCaptionClick()
{
    Warn(captions::SetAsDefaultCaption(m_settings.Captions, m_startFolder));
}

void SettingsPage::btnSelectLanguageClick()
{
    QStringList names;
    for (const std::string& name : captions::ListLanguages(m_startFolder))
        names << Qs(name);
    TFormSelectLanguage dialog(names, this);
    dialog.exec();
    const std::string chosen = dialog.ChosenName().toStdString();
    // Empty means Cancel, or OK without a selected language.
    if (chosen.empty())
        return;
    const captions::LanguageOutcome applied =
        captions::ApplyLanguage(m_settings.Captions, m_startFolder, chosen, m_settings.Options.Measure);
    emit CaptionsChanged();
    ShowSelectedEntry();
    // The edit boxes are refreshed before any warning from applying the language is shown.
    Warn(applied.message);
}

} // namespace barvell::gui
