/*
 * Keeps a popup menu's items as components it owns and shows them in a separate popup form at a
 * screen point. Popup counts the call, runs OnPopup, closes any form it still has open, and then
 * registers the new form with the message loop as the one active popup, with CloseUp as its close
 * step.
 */
#include "ui/controls/menu.h"

#include "ui/controls/popup_menu_form.h"
#include "ui/loop/message_loop.h"

namespace ui {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner)
{
}

void TMenuItem::Click()
{
    if (enabled_ && OnClick) {
        HandlerScope scope;
        OnClick(this);
    }
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner)
{
}

TPopupMenu::~TPopupMenu()
{
    CloseUp();
}

TMenuItem* TPopupMenu::Add(std::u16string caption, std::string name)
{
    auto* item = new TMenuItem(this);
    item->SetCaption(std::move(caption));
    item->SetName(std::move(name));
    items_.push_back(item);
    return item;
}

void TPopupMenu::Popup(int screenX, int screenY)
{
    ++popupCount_;
    lastPopup_ = Point{screenX, screenY};
    if (OnPopup) {
        HandlerScope scope;
        OnPopup(this);
    }
    CloseUp();
    auto* window = new TPopupMenuForm(*this, lastPopup_);
    window_ = WeakRef<TPopupMenuForm>(window);
    loop::SetActivePopup(window, nullptr, [this] { CloseUp(); });
    window->ShowForm();
}

void TPopupMenu::CloseUp()
{
    TPopupMenuForm* window = window_.get();
    // Cleared before dismissing, so a call back into CloseUp made while the popup is taken down
    // finds no window and returns.
    window_ = WeakRef<TPopupMenuForm>();
    if (window == nullptr) {
        return;
    }
    loop::DismissPopup(window);
}

}  // namespace ui
