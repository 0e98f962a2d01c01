/*
 * Passes each message to the installed presenter, or to the standard error stream while there is
 * none. All the asking functions end in messagePresenter().show(), so a new presenter takes effect
 * with the next message.
 */
#include "common/messages.h"

#include <atomic>
#include <cstdio>

namespace {

class StandardErrorPresenter final : public MessagePresenter {
    MessageResult show(const Message& message) override
    {
        std::fprintf(stderr, "%s\n%s\n", qUtf8Printable(message.instruction),
                     qUtf8Printable(message.content));
        // Nobody can answer here, so askYesNo gives false and askToSaveChanges gives Cancel.
        return MessageResult::None;
    }

    void showDatabaseError(const QString& detail, const QString&) override { show({detail}); }
};

// Atomic, as messages may come from any thread while a presenter is being exchanged. The pointer
// does not own: a presenter has to be uninstalled before it is destroyed.
std::atomic<MessagePresenter*> installedPresenter = nullptr;

} // namespace

MessagePresenter* setMessagePresenter(MessagePresenter* presenter)
{
    return installedPresenter.exchange(presenter);
}

MessagePresenter& messagePresenter()
{
    static StandardErrorPresenter fallback;
    MessagePresenter* presenter = installedPresenter;
    return presenter ? *presenter : fallback;
}

MessageResult ShowTaskMessage(const Message& message)
{
    return messagePresenter().show(message);
}

MessageResult ShowTaskMessage(const QString& instruction, const QString& content, MessageButtons buttons,
                              MessageIcon icon)
{
    return ShowTaskMessage(Message{instruction, content, buttons, icon});
}

bool askYesNo(const QString& instruction, const QString& content)
{
    return ShowTaskMessage(instruction, content, MessageButtons::YesNo) == MessageResult::Yes;
}

MessageResult askToSaveChanges()
{
    const MessageResult answer =
        ShowTaskMessage(DataChangedText, SaveChangesText, MessageButtons::YesNoCancel);
    // A question that nobody saw must not drop the edits.
    return answer == MessageResult::None ? MessageResult::Cancel : answer;
}
