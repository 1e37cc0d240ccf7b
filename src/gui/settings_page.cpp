#include "gui/settings_page.h"

#include "gui/caption_apply.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace barvell::gui {

namespace {

QLabel* NamedLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* NamedEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setMaximumWidth(220);
    return edit;
}

} // namespace

SettingsPage::SettingsPage(app::Workspace& ws, QWidget* parent) : QWidget(parent), m_ws(ws)
{
    setObjectName("TabSheetConfigure");
    auto* form = new QFormLayout;
    m_bladeWidth = NamedEdit("EditBladeWidth", this);
    m_measure = NamedEdit("EditMeasure", this);
    form->addRow(NamedLabel("LabelSetupBladeWidth", this), m_bladeWidth);
    form->addRow(NamedLabel("LabelSetupMeasure", this), m_measure);
    m_costOptimize = new QCheckBox(this);
    m_costOptimize->setObjectName("CheckBoxCostOptimize");
    m_bundleOptimize = new QCheckBox(this);
    m_bundleOptimize->setObjectName("chkBundleOptimize");
    for (QCheckBox* box : {m_costOptimize, m_bundleOptimize})
        box->setAttribute(Qt::WA_TransparentForMouseEvents), box->setFocusPolicy(Qt::NoFocus);
    form->addRow(m_costOptimize);
    form->addRow(m_bundleOptimize);

    auto* scrap = new QGroupBox(this);
    scrap->setObjectName("GroupBoxScrapCriteria");
    auto* scrapForm = new QFormLayout(scrap);
    m_minLength = NamedEdit("EditMinOffcutLength1", scrap);
    m_offcutsPrefix = NamedEdit("EditOffcutsPrefix", scrap);
    scrapForm->addRow(NamedLabel("LabelSetupMinScrap1", scrap), m_minLength);
    scrapForm->addRow(NamedLabel("LabeledEditOffcutsPrefix", scrap), m_offcutsPrefix);

    auto* speedLabel = NamedLabel("LabelOptimizeSpeedTrackbar", this);
    m_speed = new QSlider(Qt::Horizontal, this);
    m_speed->setObjectName("TrackBarSpeed");
    m_speed->setRange(0, 2);
    m_speed->setTickPosition(QSlider::TicksBelow);
    m_speed->setEnabled(false);
    m_speed->setMaximumWidth(260);

    auto* titleForm = new QFormLayout;
    m_printTitle = NamedEdit("EditPrintTitle", this);
    titleForm->addRow(NamedLabel("LabelPrintTitle", this), m_printTitle);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(scrap);
    layout->addWidget(speedLabel);
    layout->addWidget(m_speed);
    layout->addLayout(titleForm);
    layout->addStretch(1);
}

void SettingsPage::RefreshFromWorkspace()
{
    const data::OptionSettings& o = m_ws.Settings.Options;
    m_bladeWidth->setText(Qs(o.BladeWidth));
    m_measure->setText(Qs(o.Measure));
    m_costOptimize->setChecked(o.CostOptimize);
    m_bundleOptimize->setChecked(o.BundleOptimize);
    m_minLength->setText(Qs(o.MinOffcutLength1));
    m_offcutsPrefix->setText(Qs(o.OffcutsPrefix));
    m_speed->setValue(o.SpeedLevel);
    m_printTitle->setText(Qs(o.PrintTitle));
}

void SettingsPage::RefreshCaption()
{
    const captions::CaptionTable& table = m_ws.Settings.Captions;
    ApplyCaption(this, "LabelSetupBladeWidth", "Blade Width Caption", table);
    ApplyCaption(this, "LabelSetupMeasure", "Measure Caption", table);
    ApplyCaption(this, "CheckBoxCostOptimize", "Cost Optimize Caption", table);
    ApplyCaption(this, "chkBundleOptimize", "Bundle Optimize", table);
    ApplyCaption(this, "GroupBoxScrapCriteria", "Scrap Criteria Caption", table);
    ApplyCaption(this, "LabelSetupMinScrap1", "Scrap Min. Length Caption", table);
    ApplyCaption(this, "LabelPrintTitle", "Print Title Caption", table);
    for (const captions::ControlText& control : m_ws.Settings.Refreshed.controls)
        if (QWidget* widget = findChild<QWidget*>(Qs(control.control)))
            SetWidgetText(widget, Qs(control.caption));
}

void SettingsPage::FocusField(const QString& field)
{
    if (auto* edit = findChild<QLineEdit*>(field)) {
        edit->setFocus();
        edit->selectAll();
    }
}

} // namespace barvell::gui
