#pragma once

#include "forms/screen.h"
#include "shell/screens/desk.h"

class QTextEdit;

namespace velkor {

/// `rtfedit`: edits the agreement template of the office's customer in the data folder.
class TemplateEditorScreen : public Screen {
public:
    explicit TemplateEditorScreen(Desk desk);

    /// The template file being edited.
    [[nodiscard]] const QString& path() const { return path_; }

private:
    void load(const QByteArray& rtf);
    void save();
    void revert();
    void test();
    void close();

    Desk desk_;
    QString key_;
    QString path_;
    QTextEdit* text_;
};

/// The template key of the editor: Wendmere has one of its own, kept as "wendmere_county.rtf".
[[nodiscard]] QString editedTemplateKey(const QString& county);

} // namespace velkor
