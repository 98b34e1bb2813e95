/*
 * Runs the assistant's slow work on the background worker and hands each result to the UI thread
 * through deliverTo(). start() loads the provider line, then the conversation that send() needs.
 * send() adds the question's bubble, shows the answer as it grows, and finishAnswer() turns it
 * into a bubble. The worker changes no displayed member itself, and it shares ownership of the
 * conversation and the stop flag, so both outlive a closed screen.
 */
#include "presentation/features/chat/chat_view_model.h"

#include <QPointer>

#include "application/ai/assistant_services.h"
#include "presentation/shared/assistant_texts.h"
#include "presentation/shared/background_worker.h"
#include "presentation/shared/screen_context.h"
#include "presentation/shared/to_ui_thread.h"

namespace lumarest {

namespace {
const QString kUnexpectedError = QStringLiteral("Ocurrió un error inesperado. Intenta de nuevo.");
}

// Does not wait for the worker: the listener sees the flag at its next call and returns false to
// end the answer.
ChatViewModel::~ChatViewModel() { *stopped_ = true; }

void ChatViewModel::start() {
    std::shared_ptr<AssistantServices> assistant = context()->assistant();
    if (!assistant) {
        finishLoading(kUnexpectedError);
        return;
    }
    const QPointer<ChatViewModel> self(this);
    context()->backgroundWorker().post([assistant, self] {
        // Has its own try block so that a failure to read the settings does not keep the
        // conversation from being opened.
        try {
            const LlmSettings settings = assistant->loadSettings();
            deliverTo(self, [line = lumarest::providerLine(settings)](ChatViewModel& vm) {
                vm.providerLine_ = line;
                emit vm.providerLineChanged();
            });
        } catch (...) {
            // The line stays empty; the conversation below reports the failure.
        }
        std::shared_ptr<ChatConversation> conversation;
        QString failure;
        try {
            conversation = assistant->conversation();
        } catch (const ChatUnavailable& e) {
            // This exception's own text is shown to the user; other failures get the general
            // message.
            failure = QString::fromStdString(e.what());
        } catch (...) {
            failure = kUnexpectedError;
        }
        deliverTo(self, [conversation, failure](ChatViewModel& vm) {
            // Stored before loading ends, so that a question sent as soon as the screen is ready
            // finds its conversation.
            vm.conversation_ = conversation;
            if (conversation) {
                vm.usesKeywordRouter_ = conversation->usesKeywordRouter();
                emit vm.routerNoticeVisibleChanged();
            }
            vm.finishLoading(failure);
        });
    });
}

bool ChatViewModel::send(const QString& typed) {
    const QString question = typed.trimmed();
    if (question.isEmpty() || answering_) return false;
    if (!conversation_) return true;
    appendMessage(true, question);
    // Set before the work is posted, so a second question is refused until finishAnswer() clears
    // it.
    answering_ = true;
    streamingText_.clear();
    emit answerChanged();

    const QPointer<ChatViewModel> self(this);
    context()->backgroundWorker().post([conversation = conversation_, stopped = stopped_, self,
                                        question = question.toStdString()] {
        std::exception_ptr failure;
        try {
            conversation->ask(question, [&](const std::string& answerSoFar) {
                if (*stopped) return false;
                deliverTo(self, [text = QString::fromStdString(answerSoFar)](ChatViewModel& vm) {
                    // Each delivery holds the whole answer so far and replaces the last one: "Ho"
                    // then "Hola" leaves "Hola".
                    vm.streamingText_ = text;
                    emit vm.answerChanged();
                });
                return true;
            });
        } catch (...) {
            // Kept rather than rethrown, so that finishAnswer() still runs; without it answering_
            // would stay true.
            failure = std::current_exception();
        }
        deliverTo(self, [replacement = failure ? assistantFailureText(failure) : QString()](ChatViewModel& vm) {
            vm.finishAnswer(replacement);
        });
    });
    return true;
}

void ChatViewModel::dismissRouterNotice() {
    noticeDismissed_ = true;
    emit routerNoticeVisibleChanged();
}

void ChatViewModel::appendMessage(bool fromUser, const QString& text) {
    messages_.append({fromUser, text});
}

// Ends the answer: its bubble keeps the streamed text, or `replacement` when the question failed.
void ChatViewModel::finishAnswer(const QString& replacement) {
    // An empty replacement means success. On failure the partial answer is dropped in favour of
    // the error text. The bubble must be added before streamingText_ is cleared below.
    appendMessage(false, replacement.isEmpty() ? streamingText_ : replacement);
    answering_ = false;
    streamingText_.clear();
    emit answerChanged();
}

}  // namespace lumarest
