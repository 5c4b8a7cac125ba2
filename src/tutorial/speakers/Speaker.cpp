/*
 * Says its lines as bubbles, one per tap, and unfolds the speaker's boxes at the first appearance.
 * ShowSpeakerSmoothly starts both openings together; a tween already stored makes its half finish
 * at once. ShowSpeech keeps the prompt up for as long as lines wait.
 */
#include "tutorial/speakers/Speaker.h"

#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Box.h"
#include "tutorial/conversation/ConversationData.h"
#include "ui/panels/ChatMessagePanel.h"

namespace Game
{
using namespace Engine;

DESCRIBE(Speaker)
{
    BASE(BaseSource);
    FIELDS(_messagePanel, _personTr, _mainLayoutElement, _tapPrompt, chatPersonOpeningTime);
}

const std::string& Speaker::NameKey() const
{
    return _personData->nameKey;
}

Task<> Speaker::ShowSpeakerSmoothly()
{
    return WhenAll(ShowSpeakerPersonSmoothly(), ShowSizeSmoothly());
}

Task<> Speaker::ShowSpeakerPersonSmoothly()
{
    if (_personSizeAnim)
        return {};
    _personSizeAnim = Open(*_personTr);
    return *_personSizeAnim;
}

Task<> Speaker::ShowSizeSmoothly()
{
    if (_heightAnim)
        return {};
    _heightAnim = Open(*_mainLayoutElement);
    return *_heightAnim;
}

Tween Speaker::Open(Box& box) const
{
    // The open size is read from the box itself, so this must run while the box has its full
    // height: called again halfway, it would take the partial height for the full one. A box of
    // 600 by 200 is cut to 600 by 0 at once, then grows back.
    const Vector2 open = box.SizeDelta();
    const Vector2 closed{open.x, 0};
    box.SetSizeDelta(closed);
    return Tweens::Value(box, closed, open, chatPersonOpeningTime, [&box](Vector2 size) { box.SetSizeDelta(size); })
        .SetRealTime();
}

void Speaker::ShowTapPrompt(bool shown)
{
    if (_tapPrompt)
        _tapPrompt->SetActive(shown);
}

Task<> Speaker::ShowSpeech(const SpeechData& data)
{
    if (!BeginShowing())
        co_return;
    ShowTapPrompt(true);
    for (const ReplicaData& line : data.replicList)
    {
        CreateReplica(line, *_messagePanel->messagesTr, _personData->nameLocal.Value());
        co_await WaitForConfirmation();
    }
    ShowTapPrompt(false);
    _running = false;
}
}
