/*
 * Builds the settings popup as a list of rows and keeps the panel's height in step with the number
 * of active ones. Build wires the shared frame, adds a SettingView to the same root and connects
 * each row's button to it. Texts are not set by Build but on each opening, when the consent row is
 * also switched on or off. AddRow and SetTexts both end in LayoutRows when the list changes, which
 * places the rows and resizes the panel.
 */
#include "device/SettingViewController.h"

#include <functional>
#include <utility>

#include "ads/ConsentManager.h"
#include "audio/AFXButton.h"
#include "content/BackgroundControl.h"
#include "device/PopupLayout.h"
#include "device/SettingView.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "state/GameData.h"
#include "uikit/LayoutKit.h"
#include "uikit/UISwitchButton.h"

namespace Quillet {
namespace {

constexpr float kTopOfRows = 175.0f;  // below the ribbon
constexpr float kBottomMargin = 55.0f;
constexpr engine::Vec2 kRowSize{760.0f, 130.0f};
constexpr engine::Color kRowColour{0.93f, 0.91f, 0.99f, 1.0f};
constexpr engine::Color kLabelColour{0.20f, 0.12f, 0.38f, 1.0f};
// In a row reaching from -380 to 380, the label (460 wide) covers -340 to 120 and the switch (170
// wide) 165 to 335, so they do not overlap.
constexpr float kSwitchX = 250.0f;
constexpr float kLabelX = -110.0f;

void SetCaption(engine::Node* node, const std::string& text) {
  engine::Text* label = node != nullptr ? node->GetText() : nullptr;
  if (label != nullptr) label->text = engine::ShapeRightToLeft(text);
}

// Label and switch change sides in a right-to-left language.
UISwitchButton& AddSwitchRow(SettingViewController& popup, const std::string& rowName, const std::string& switchName,
                             std::function<void()> action) {
  engine::Node& row = popup.AddRow(rowName);
  engine::Image& card = row.AddImage();
  card.sprite = "ui/panel";
  card.type = engine::ImageType::Sliced;
  card.color = kRowColour;
  // The card is only a backdrop; touches are for the switch button.
  card.raycastTarget = false;
  LayoutKit::AddLabel(row, "Label", "", {kLabelX, 0}, {460, 100}, 56, kLabelColour, engine::TextAlignment::MiddleLeft);
  engine::Button& button = LayoutKit::AddButton(row, switchName, "", {kSwitchX, 0}, {170, 92}, std::move(action));
  LayoutKit::ImageOf(button.GetNode()).color = engine::Color{1, 1, 1, 0};  // the pictures below show it
  button.GetNode().AddComponent<AFXButton>();
  engine::Node& on = LayoutKit::AddImage(button.GetNode(), switchName + "On", "ui/toggle_on", {}, {170, 92});
  engine::Node& off = LayoutKit::AddImage(button.GetNode(), switchName + "Off", "ui/toggle_off", {}, {170, 92});
  // Right to left a switch is on with its knob at the left, as the row reads from the right.
  LayoutKit::ImageOf(on).mirrorsWithLayout = true;
  LayoutKit::ImageOf(off).mirrorsWithLayout = true;
  auto& toggle = button.GetNode().AddComponent<UISwitchButton>();
  // Both pictures exist from the start; which one shows is settled by SettingView::Refresh,
  // through the returned toggle.
  toggle.onText = &on;
  toggle.offText = &off;
  return toggle;
}

engine::Node& AddActionRow(SettingViewController& popup, const std::string& name, const char* sprite,
                           std::function<void()> action) {
  // SetTexts relies on this "Row" suffix to find and hide the whole privacy options row, not just
  // its button.
  engine::Node& row = popup.AddRow(name + "Row");
  // Nearly the row's width: the longer captions of other languages keep a readable size.
  engine::Node& button = PopupLayout::AddPillButton(row, name, sprite, {}, {700, 130});
  button.GetComponent<engine::Button>()->onClick.Subscribe(std::move(action));
  return button;
}

}  // namespace

void SettingViewController::Awake() { instance_ = this; }

void SettingViewController::OnDestroy() {
  // Cleared only if it still points here, so destroying an old popup does not unregister a newer
  // one.
  if (instance_ == this) instance_ = nullptr;
}

void SettingViewController::OnEnable() {
  // Comes before the base class opens the popup, as it can hide a row and change the panel's
  // height.
  SetTexts();
  AnimatedPopupController::OnEnable();
}

// The language's texts are read after the layout is built; they are set each time it opens.
void SettingViewController::SetTexts() {
  engine::Node& root = GetNode();
  SetCaption(root.FindByName("Title"), GameData::language_settings);
  // Pointers to the live strings, so the loop reads the texts of the language loaded now.
  const std::pair<const char*, const std::string*> rowTexts[] = {
      {"SoundRow", &GameData::language_sound},
      {"MusicRow", &GameData::language_music},
      {"NotificationRow", &GameData::language_notifications},
  };
  for (const auto& [rowName, text] : rowTexts) {
    // Each switch row names its label "Label", so the search must start at the row; from the root
    // it could not tell the rows apart.
    engine::Node* row = root.FindByName(rowName);
    if (row == nullptr) continue;
    // The scene lays the row out right to left for Arabic: the label goes right, the switch left.
    SetCaption(row->FindByName("Label"), *text);
  }
  if (engine::Node* privacy = root.FindByName("PrivacyButton")) {
    SetCaption(privacy->FindByName("Caption"), GameData::language_privacy_policy);
  }
  if (engine::Node* support = root.FindByName("SupportButton")) {
    SetCaption(support->FindByName("Caption"), GameData::language_contact_us);
  }
  // Only where a consent service gathers consent.
  if (engine::Node* options = root.FindByName("PrivacyOptionsButton")) {
    // A language without this text falls back to the English constant.
    SetCaption(options->FindByName("Caption"), GameData::language_privacy_options.empty()
                                                   ? std::string(kPrivacyOptionsText)
                                                   : GameData::language_privacy_options);
    // The row needs both the installed consent service and the manager that its button calls.
    const bool offered = IConsentSdk::Installed() != nullptr && ConsentManager::Instance() != nullptr;
    // Laid out again only when the state really changes. With the six rows from Build, hiding this
    // one shortens the panel from 1130 to 980.
    if (engine::Node* row = root.FindByName("PrivacyOptionsButtonRow"); row != nullptr && row->ActiveSelf() != offered) {
      row->SetActive(offered);
      LayoutRows();
    }
  }
}

// Needs rows to be set already, as Build does before its first call. The new row is laid out at
// once, so the panel grows with it.
engine::Node& SettingViewController::AddRow(const std::string& name) {
  engine::Node& row = rows->AddChild(name);
  row.Transform().sizeDelta = kRowSize;
  LayoutRows();
  return row;
}

void SettingViewController::LayoutRows() {
  // Does nothing until both the list and the panel are known.
  if (rows == nullptr || viewCanvas == nullptr) return;
  // Rows that are switched off take no place.
  size_t count = 0;
  for (size_t i = 0; i < rows->ChildCount(); ++i) {
    engine::Node& row = rows->Child(i);
    if (!row.ActiveSelf()) continue;
    // The position is the row's middle, measured down from the top: the first row is at -(175 +
    // 75) = -250, the second at -400. Rows 130 high at a pitch of 150 leave gaps of 20.
    LayoutKit::Anchor(row, {0.5f, 1.0f}, {0.0f, -(kTopOfRows + kRowPitch * (static_cast<float>(count) + 0.5f))},
                      kRowSize);
    ++count;
  }
  // Only the height changes. Five active rows give 175 + 750 + 55 = 980.
  viewCanvas->Transform().sizeDelta.y = kTopOfRows + kRowPitch * static_cast<float>(count) + kBottomMargin;
}

SettingViewController& SettingViewController::Build(engine::Node& parent) {
  // The height of 900 is provisional: the first AddRow already replaces it.
  const PopupFrame frame = PopupLayout::Build(parent, "SettingsPanel", 900.0f, "SettingsCloseButton");
  auto& popup = frame.root->AddComponent<SettingViewController>();
  // Must come before the rows are added, since it sets viewCanvas, without which LayoutRows
  // returns early.
  PopupLayout::Wire(frame, popup);
  engine::Node& list = frame.window->AddChild("Rows");
  LayoutKit::Stretch(list);
  popup.rows = &list;

  // On the same node as the popup and above the buttons that capture it by reference, so it
  // belongs to the same tree as they do.
  auto& view = frame.root->AddComponent<SettingView>();
  popup.view = &view;
  view.soundBtn = &AddSwitchRow(popup, "SoundRow", "SoundSwitch", [&view] { view.ChangeSound(); });
  view.musicBtn = &AddSwitchRow(popup, "MusicRow", "MusicSwitch", [&view] { view.ChangeMusic(); });
  view.NotificationBtn =
      &AddSwitchRow(popup, "NotificationRow", "NotificationSwitch", [&view] { view.ChangeNotification(); });
  AddActionRow(popup, "PrivacyButton", "ui/btn_blue", [&view] { view.OpenShop(); });
  AddActionRow(popup, "SupportButton", "ui/btn_green", [&view] { view.GetSupport(); });
  // The consent form again, for a player who wants to change the choice made at the first launch.
  AddActionRow(popup, "PrivacyOptionsButton", "ui/btn_orange", [] {
    // Looked up at the press, not captured at build time, so a manager created or gone since then
    // is handled.
    if (ConsentManager* consent = ConsentManager::Instance()) {
      consent->ShowPrivacyOptionsForm([](const std::string& message) { ConsentManager::consentError(message); });
    }
  });
  if (frame.close != nullptr) {
    frame.close->GetComponent<engine::Button>()->onClick.Subscribe([&popup] { popup.CloseView(); });
  }
  return popup;
}

}  // namespace Quillet
