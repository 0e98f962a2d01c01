#pragma once

// The editor's window on a template file, as the main program starts it, for tests that use it as a
// person does. The file belongs to no database template unless a test gives it a type.

#include "editor/app/editor_app.h"
#include "editor/document/editor_doc.h"
#include "editor/frame/main_frame.h"
#include "editor/view/editor_view.h"
#include "editor/view/workspace_view.h"
#include "editor/view/zoom.h"
#include "shared/skin.h"
#include "support/paths.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsView>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

/// An empty page.
inline constexpr char kEmptyTemplate[] = "{\\rtf1\\ansi\\ansicpg1251 \\par}";

class EditorWindow : public testing::Test {
protected:
    /// A window of the size that the tests see whole, or as the program opens it on the screen of the test.
    enum class Placement { TestSize, AsStarted };

    explicit EditorWindow(int templateType = -1, const QByteArray& body = kEmptyTemplate,
                          Placement placement = Placement::TestSize)
    {
        applySkin();
        editor::editorSettings()->clear();
        file = writeScratchFile("report_tmp.rtf", body);
        app = std::make_unique<editor::CEditorApp>();
        const bool started =
            app->InitInstance({"/f", file, "/n", "Шаблон", "/i", "7", "/t", QString::number(templateType),
                               "/l", "SYSDBA", "/r", "", "/s", "", "/d", "none"});
        EXPECT_TRUE(started);
        if (placement == Placement::TestSize) {
            frame().showNormal();
            frame().resize(1280, 700);
        }
        present(frame());
        view().setFocus();
        settle();
    }

    ~EditorWindow() override
    {
        app->document()->text().setModified(false);
        app.reset();
        editor::editorSettings()->clear();
    }

    editor::CMainFrame& frame() { return *app->mainFrame(); }
    editor::CEditorView& view() { return frame().view(); }
    editor::CWorkspaceView& workspace() { return frame().workspace(); }
    QTextDocument& text() { return app->document()->text(); }
    QWidget& page() { return *workspace().viewport(); }

    /// As typed on the keyboard, into the page.
    void typeText(const QString& characters)
    {
        typeKeys(page(), characters);
        settle();
    }

    /// As pressed on the keyboard: to the widget that has the focus, the page when all is well.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
        settle();
    }

    /// The centre of the text's character at the position, on the page's viewport.
    QPoint pointOf(int position)
    {
        QTextCursor cursor(&text());
        cursor.setPosition(position);
        const QTextBlock block = cursor.block();
        const QTextLayout* layout = block.layout();
        const QPointF origin = text().documentLayout()->blockBoundingRect(block).topLeft();
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        const QPointF at(origin.x() + line.cursorToX(position - block.position()) + 1,
                         origin.y() + line.y() + line.height() / 2);
        return workspace().mapFromScene(view().mapToScene(at));
    }

    ExpectedMessages messages;
    QString file;
    std::unique_ptr<editor::CEditorApp> app;
};
