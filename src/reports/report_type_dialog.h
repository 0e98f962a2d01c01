#pragma once

#include "shared/help_dialog.h"

class QComboBox;
class QLineEdit;
class CBrowseEdit;

/// "Отчет": the user picks a template of the report type and the file to write. Once the dialog was accepted,
/// its folder exists and a file of that name can be made there, or one stands there that the user agreed to
/// replace; nothing is written yet.
class CReportTypeDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// `type` 0 inspection act, 1 calculation, 2 contract; `title` follows the template's name in the
    /// offered file name, as " (Модель, А123АА 77)".
    CReportTypeDlg(int type, const QString& title, QWidget* parent);

    /// 0 when the type has no template.
    qint64 templateId() const { return m_templateId; }
    /// The full path of the report file, after the dialog was accepted.
    QString outputPath() const { return m_outputPath; }

    void accept() override;

private:
    /// The template's name and the title.
    void offerFileName();

    int m_type;
    QString m_title;
    qint64 m_templateId = 0;
    QString m_outputPath;
    QComboBox* m_templates = nullptr;
    CBrowseEdit* m_folder = nullptr;
    QLineEdit* m_fileName = nullptr;
};
