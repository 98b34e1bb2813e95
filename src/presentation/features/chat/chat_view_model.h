#pragma once

#include <QString>

#include <atomic>
#include <memory>

#include "presentation/shared/ledger_view_model.h"
#include "presentation/shared/row_list_model.h"

namespace lumarest {

class ChatConversation;

// The chat screen: the provider line, the conversation's bubbles and the
// answer while it streams. Questions are answered on the background worker;
// each new text of the answer comes back to the UI thread as a queued call.
// `loading` lasts until the conversation is ready; `loadError` is then the text
// shown instead of the chat.
// One bubble of the conversation.
struct ChatMessageRow {
    bool fromUser = false;
    QString text;

    static constexpr auto roles() {
        return std::tuple{role("fromUser", &ChatMessageRow::fromUser), role("text", &ChatMessageRow::text)};
    }
    bool operator==(const ChatMessageRow&) const = default;
};

class ChatViewModel : public lumarest::LedgerViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "Gemini", "OpenAI · gpt-4o", …; empty while the settings load or when they failed.
    Q_PROPERTY(QString providerLine READ providerLine NOTIFY providerLineChanged)
    // The keyword-router notice is showing (the provider lacks native tools, not dismissed).
    Q_PROPERTY(bool routerNoticeVisible READ routerNoticeVisible NOTIFY routerNoticeVisibleChanged)
    // The bubbles, oldest first.
    Q_PROPERTY(lumarest::RowModel* messages READ messages CONSTANT)
    // An answer is being received; streamingText is the answer so far.
    Q_PROPERTY(bool answering READ answering NOTIFY answerChanged)
    Q_PROPERTY(QString streamingText READ streamingText NOTIFY answerChanged)

public:
    explicit ChatViewModel(QObject* parent = nullptr) : LedgerViewModel(parent, QString()) {}
    // Stops the answer in progress: the provider's transfer is cancelled.
    ~ChatViewModel() override;

    QString providerLine() const { return providerLine_; }
    bool routerNoticeVisible() const { return usesKeywordRouter_ && !noticeDismissed_; }
    RowListModel<ChatMessageRow>* messages() { return &messages_; }
    bool answering() const { return answering_; }
    QString streamingText() const { return streamingText_; }

    // Sends the trimmed question. False when nothing was taken (blank, or an
    // answer in progress), so the field keeps its text; true when the field
    // is to be cleared, which discards the question if the chat is not ready.
    Q_INVOKABLE bool send(const QString& typed);
    // "Entendido": hides the router notice while the screen stays open.
    Q_INVOKABLE void dismissRouterNotice();

signals:
    void providerLineChanged();
    void routerNoticeVisibleChanged();
    void answerChanged();

protected:
    void start() override;

private:
    void appendMessage(bool fromUser, const QString& text);
    void finishAnswer(const QString& replacement);

    QString providerLine_;
    bool usesKeywordRouter_ = false;
    bool noticeDismissed_ = false;
    RowListModel<ChatMessageRow> messages_;
    bool answering_ = false;
    QString streamingText_;
    std::shared_ptr<ChatConversation> conversation_;
    // Read by the answer's listener on the background worker.
    std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace lumarest
