#pragma once

#include <QWidget>

class LinkLabel;

/// A caption, the button "expander", that shows and hides the content below it. Starts collapsed.
class CExpandCtrl : public QWidget {
    Q_OBJECT

public:
    /// Takes the content as its child.
    CExpandCtrl(QString expandedCaption, QString collapsedCaption, QWidget* content,
                QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);

signals:
    /// After the content has been shown or hidden.
    void expandedChanged(bool expanded);

private:
    void showState();

    QString m_expandedCaption;
    QString m_collapsedCaption;
    LinkLabel* m_caption;
    QWidget* m_content;
};
