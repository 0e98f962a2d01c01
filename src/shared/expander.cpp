/*
 * Shows or hides a content widget under a clickable caption. The caption's checked state is the
 * sole record of being expanded: code and user both change it there, and its `toggled` signal
 * refreshes the view.
 */
#include "shared/expander.h"

#include "shared/icons.h"
#include "shared/link_label.h"

#include <QBoxLayout>

namespace {

// Underlined only while collapsed.
class Caption : public LinkLabel {
    bool isUnderlined() const override { return !isChecked(); }
};

} // namespace

CExpandCtrl::CExpandCtrl(QString expandedCaption, QString collapsedCaption, QWidget* content, QWidget* parent)
    : QWidget(parent), m_expandedCaption(std::move(expandedCaption)),
      m_collapsedCaption(std::move(collapsedCaption)), m_caption(new Caption), m_content(content)
{
    m_caption->setObjectName("expander");
    m_caption->setCheckable(true);
    // The content is switched before the signal goes out, so receivers already find the new
    // visibility.
    connect(m_caption, &QAbstractButton::toggled, this, [this](bool expanded) {
        showState();
        emit expandedChanged(expanded);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addWidget(m_caption, 0, Qt::AlignTop);
    column->addWidget(m_content, 1);
    // `toggled` has not fired yet, so the collapsed look is set by hand.
    showState();
}

bool CExpandCtrl::isExpanded() const
{
    return m_caption->isChecked();
}

void CExpandCtrl::setExpanded(bool expanded)
{
    // Setting the present state again fires no `toggled`, hence no `expandedChanged`.
    m_caption->setChecked(expanded);
}

void CExpandCtrl::showState()
{
    m_caption->setCaption(isExpanded() ? m_expandedCaption : m_collapsedCaption);
    m_caption->setIcon(namedIcon(isExpanded() ? "arrow-down" : "arrow-right"));
    m_content->setVisible(isExpanded());
}
