#include "shared/skin.h"
#include "shared/task_dialog.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QPlainTextEdit>

namespace {

QString backgroundOf(QWidget& field)
{
    settle();
    const QImage picture = field.grab().toImage();
    return picture.pixelColor(picture.rect().center()).name();
}

TEST(Skin, ColoursMissingAndUnchangeableFields)
{
    applySkin();
    QWidget window;
    auto* editable = new QComboBox;
    editable->setEditable(true);
    const QList<QWidget*> fields{new QLineEdit, new QPlainTextEdit, new QComboBox, editable};
    auto* column = new QVBoxLayout(&window);
    for (QWidget* field : fields) {
        markMissing(*field, true);
        column->addWidget(field);
    }
    window.show();

    for (QWidget* field : fields) {
        SCOPED_TRACE(field->metaObject()->className());
        const auto lock = [field](bool locked) {
            if (qobject_cast<QComboBox*>(field))
                field->setEnabled(!locked);
            else
                field->setProperty("readOnly", locked);
        };
        EXPECT_EQ(backgroundOf(*field), "#faaaaa");
        markMissing(*field, false);
        lock(true);
        EXPECT_EQ(backgroundOf(*field), "#eaf2fd");
        EXPECT_EQ(field->palette().text().color(), window.palette().text().color());
        lock(false);
        EXPECT_EQ(backgroundOf(*field), "#ffffff");
        markMissing(*field, true);
        EXPECT_EQ(backgroundOf(*field), "#faaaaa");
    }
}

TEST(Skin, BringsRussianTextsAndThemeIcons)
{
    applySkin();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
    EXPECT_TRUE(QIcon::hasThemeIcon("document-open-folder"));

    CTaskDialog question(Message{DataChangedText, SaveChangesText, MessageButtons::YesNoCancel});
    present(question);
    screenshot(question, "message");
    CErrorDlg error("Dynamic SQL Error\nSQL error code = -204", "https://example.org/support");
    present(error);
    click(error, "detailsToggle");
    screenshot(error, "database-error");
}

} // namespace
