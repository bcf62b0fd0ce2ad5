// Menu bars and pop-up menus, built afresh from the shell's snapshots; a
// change to how one entry looks is shown in place in a bar.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "shell/platform/gtk/gtk_accelerator.hpp"
#include "shell/platform/gtk/gtk_pixbuf.hpp"
#include "shell/platform/gtk/gtk_platform.hpp"

namespace shell::backend {

namespace {

constexpr int kIconPixels = 16;

// What a chosen entry runs, kept by its widget. The task is posted, so that it
// runs once GTK has finished the activation (it may rebuild this very menu).
struct Choice {
  GtkPlatform* platform;
  std::function<void()> task;
};

void onActivate(GtkMenuItem*, gpointer data) {
  auto* choice = static_cast<Choice*>(data);
  choice->platform->post(choice->task);
}

void freeChoice(gpointer data, GClosure*) { delete static_cast<Choice*>(data); }

// One shown entry of a bar, with the accelerator bound to it.
struct ShownItem {
  GtkWidget* item;
  std::optional<GtkAccelerator> bound;
};

// A bar's items by the entry they show, kept on the bar and freed with it.
using ShownItems = std::unordered_map<const void*, std::vector<ShownItem>>;
constexpr const char* kShownItemsKey = "tolvark-shown-items";

struct MenuBuilder {
  GtkPlatform* platform;
  WindowId window;
  GtkAccelGroup* accels;  // null: accelerators are shown but not bound
  ShownItems* shown;      // null: no change is shown in place

  void fill(GtkMenuShell* shell, const std::vector<MenuEntry>& entries) const {
    for (const auto& entry : entries) gtk_menu_shell_append(shell, item(entry));
  }

  GtkWidget* item(const MenuEntry& entry) const {
    if (entry.kind == MenuEntry::Kind::Separator) return gtk_separator_menu_item_new();
    ShownItem made{
        entry.kind == MenuEntry::Kind::Check ? gtk_check_menu_item_new() : gtk_menu_item_new(),
        std::nullopt};
    showLook(made, entry);
    switch (entry.kind) {
      case MenuEntry::Kind::Submenu: {
        GtkWidget* submenu = gtk_menu_new();
        fill(GTK_MENU_SHELL(submenu), entry.children);
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(made.item), submenu);
        break;
      }
      case MenuEntry::Kind::Standard:
        connect(made.item, [platform = platform, window = window, action = entry.action] {
          platform->runStandardAction(window, action);
        });
        break;
      default:
        if (entry.chosen) connect(made.item, entry.chosen);
        break;
    }
    if (shown != nullptr && entry.source != nullptr) (*shown)[entry.source].push_back(made);
    return made.item;
  }

  // Gives the item the entry's text and icon, enabled state, check mark and
  // accelerator, in place of what it showed.
  void showLook(ShownItem& shownItem, const MenuEntry& entry) const {
    GtkWidget* item = shownItem.item;
    if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(item))) gtk_widget_destroy(old);
    GtkWidget* label = labelled(item, entry);
    gtk_widget_set_sensitive(item, entry.enabled);
    if (GTK_IS_CHECK_MENU_ITEM(item)) {
      // Setting the mark activates the item: that is no choice.
      g_signal_handlers_block_matched(item, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                      reinterpret_cast<gpointer>(&onActivate), nullptr);
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), entry.checked);
      g_signal_handlers_unblock_matched(item, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                        reinterpret_cast<gpointer>(&onActivate), nullptr);
    }
    if (shownItem.bound && accels != nullptr) {
      gtk_widget_remove_accelerator(item, accels, shownItem.bound->key, shownItem.bound->modifiers);
    }
    shownItem.bound.reset();
    if (entry.accelerator) shownItem.bound = bindAccelerator(item, label, *entry.accelerator);
  }

  // The item's content: the text, after the icon if there is one. Texts are
  // shown as they are, without mnemonics.
  static GtkWidget* labelled(GtkWidget* item, const MenuEntry& entry) {
    GtkWidget* label = gtk_accel_label_new(entry.text.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(label), item);
    GdkPixbuf* icon = entry.icon ? menuIcon(*entry.icon) : nullptr;
    GtkWidget* content = label;
    if (icon != nullptr) {
      content = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
      gtk_box_pack_start(GTK_BOX(content), gtk_image_new_from_pixbuf(icon), FALSE, FALSE, 0);
      g_object_unref(icon);
      gtk_box_pack_start(GTK_BOX(content), label, TRUE, TRUE, 0);
    }
    gtk_container_add(GTK_CONTAINER(item), content);
    return label;
  }

  // The image scaled to menu size, as a pixbuf of its own.
  static GdkPixbuf* menuIcon(const Image& image) {
    if (image.width == 0 || image.height == 0) return nullptr;
    GdkPixbuf* borrowed = borrowedPixbuf(image);
    double scale = static_cast<double>(kIconPixels) / std::max(image.width, image.height);
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(
        borrowed, std::max(1, static_cast<int>(image.width * scale)),
        std::max(1, static_cast<int>(image.height * scale)), GDK_INTERP_BILINEAR);
    g_object_unref(borrowed);
    return scaled;
  }

  // Binds the accelerator to the item in the bar's group, or shows it on the
  // label of a pop-up entry; what was bound, if anything.
  std::optional<GtkAccelerator> bindAccelerator(GtkWidget* item, GtkWidget* label,
                                                const Accelerator& accelerator) const {
    auto gtk = gtkAccelerator(accelerator);
    if (!gtk) return std::nullopt;
    if (accels == nullptr) {
      gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), gtk->key, gtk->modifiers);
      return std::nullopt;
    }
    gtk_widget_add_accelerator(item, "activate", accels, gtk->key, gtk->modifiers,
                               GTK_ACCEL_VISIBLE);
    return gtk;
  }

  void connect(GtkWidget* item, std::function<void()> task) const {
    g_signal_connect_data(item, "activate", G_CALLBACK(&onActivate),
                          new Choice{platform, std::move(task)}, &freeChoice, G_CONNECT_DEFAULT);
  }
};

// A pop-up menu is destroyed once it has closed and its choice, if any, has
// been dispatched.
void onPopupClosed(GtkMenuShell* menu, gpointer data) {
  static_cast<GtkPlatform*>(data)->popupClosed(GTK_WIDGET(menu));
  g_object_ref(menu);
  g_idle_add(
      [](gpointer data) -> gboolean {
        gtk_widget_destroy(GTK_WIDGET(data));
        g_object_unref(data);
        return G_SOURCE_REMOVE;
      },
      menu);
}

// A pop-up destroyed with its window, unclosed, is no longer shown either.
void onPopupDestroyed(GtkWidget* menu, gpointer data) {
  static_cast<GtkPlatform*>(data)->popupClosed(menu);
}

Error windowNotFound() { return Error{"WindowNotFound", "no window with this identifier"}; }

}  // namespace

Status GtkPlatform::setWindowMenu(WindowId id, const MenuView& menu) {
  NativeWindow* native = find(id);
  if (native == nullptr) return windowNotFound();
  GtkWindow* window = GTK_WINDOW(native->window);
  if (native->menuBar != nullptr) gtk_widget_destroy(native->menuBar);
  if (native->menuAccels != nullptr) gtk_window_remove_accel_group(window, native->menuAccels);

  native->menuAccels = gtk_accel_group_new();
  gtk_window_add_accel_group(window, native->menuAccels);
  g_object_unref(native->menuAccels);
  native->menuBar = gtk_menu_bar_new();
  auto* shown = new ShownItems;
  g_object_set_data_full(G_OBJECT(native->menuBar), kShownItemsKey, shown,
                         [](gpointer data) { delete static_cast<ShownItems*>(data); });
  MenuBuilder{this, id, native->menuAccels, shown}.fill(GTK_MENU_SHELL(native->menuBar),
                                                        menu.entries);
  gtk_box_pack_start(GTK_BOX(native->content), native->menuBar, FALSE, FALSE, 0);
  gtk_widget_show_all(native->menuBar);
  return success();
}

Status GtkPlatform::popupMenu(WindowId id, const MenuView& menu) {
  NativeWindow* native = find(id);
  if (native == nullptr) return windowNotFound();
  GdkWindow* surface = gtk_widget_get_window(native->window);
  if (surface == nullptr || !gtk_widget_get_mapped(native->window)) {
    return Error{"MenuError", "a menu pops up only over a shown window"};
  }
  GtkWidget* popup = gtk_menu_new();
  MenuBuilder{this, id, nullptr, nullptr}.fill(GTK_MENU_SHELL(popup), menu.entries);
  gtk_menu_attach_to_widget(GTK_MENU(popup), native->window, nullptr);
  g_signal_connect(popup, "deactivate", G_CALLBACK(&onPopupClosed), this);
  g_signal_connect(popup, "destroy", G_CALLBACK(&onPopupDestroyed), this);
  gtk_widget_show_all(popup);

  // Called from a command, not from an input event: place it at the pointer,
  // with a stand-in for the press that GTK expects to have opened it.
  GdkDevice* pointer =
      gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(surface)));
  GdkRectangle at{0, 0, 1, 1};
  gdk_window_get_device_position(surface, pointer, &at.x, &at.y, nullptr);
  GdkEvent* trigger = gdk_event_new(GDK_BUTTON_PRESS);
  trigger->button.window = GDK_WINDOW(g_object_ref(surface));
  trigger->button.time = GDK_CURRENT_TIME;
  gdk_event_set_device(trigger, pointer);
  gtk_menu_popup_at_rect(GTK_MENU(popup), surface, &at, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, trigger);
  gdk_event_free(trigger);
  if (!gtk_widget_get_mapped(popup)) {  // GTK gives up when it cannot grab the pointer
    gtk_widget_destroy(popup);
    return Error{"MenuError", "the menu could not take the pointer and keyboard to pop up"};
  }
  popupShown(popup);
  return success();
}

void GtkPlatform::popupShown(GtkWidget* popup) { popups_.push_back(popup); }

void GtkPlatform::popupClosed(GtkWidget* popup) { std::erase(popups_, popup); }

Status GtkPlatform::updateMenuEntry(WindowId id, const MenuEntry& entry) {
  NativeWindow* native = find(id);
  if (native == nullptr) return windowNotFound();
  if (native->menuBar == nullptr) return success();
  auto* shown =
      static_cast<ShownItems*>(g_object_get_data(G_OBJECT(native->menuBar), kShownItemsKey));
  auto it = shown->find(entry.source);
  if (it == shown->end()) return success();
  MenuBuilder builder{this, id, native->menuAccels, shown};
  for (ShownItem& item : it->second) {
    builder.showLook(item, entry);
    gtk_widget_show_all(gtk_bin_get_child(GTK_BIN(item.item)));
  }
  return success();
}

void GtkPlatform::runStandardAction(WindowId id, StandardAction action) {
  NativeWindow* native = find(id);
  if (native == nullptr) return;
  GtkWindow* window = GTK_WINDOW(native->window);
  auto edit = [&](const char* command) {
    webkit_web_view_execute_editing_command(native->webview, command);
  };
  GdkWindow* surface = gtk_widget_get_window(native->window);
  bool fullscreen =
      surface != nullptr && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  switch (action) {
    case StandardAction::Copy:
      return edit(WEBKIT_EDITING_COMMAND_COPY);
    case StandardAction::Cut:
      return edit(WEBKIT_EDITING_COMMAND_CUT);
    case StandardAction::Paste:
      return edit(WEBKIT_EDITING_COMMAND_PASTE);
    case StandardAction::SelectAll:
      return edit(WEBKIT_EDITING_COMMAND_SELECT_ALL);
    case StandardAction::Undo:
      return edit(WEBKIT_EDITING_COMMAND_UNDO);
    case StandardAction::Redo:
      return edit(WEBKIT_EDITING_COMMAND_REDO);
    case StandardAction::Minimize:
      return gtk_window_iconify(window);
    case StandardAction::Maximize:
      return toggleMaximized(window);
    case StandardAction::Fullscreen:
      return fullscreen ? gtk_window_unfullscreen(window) : gtk_window_fullscreen(window);
    case StandardAction::CloseWindow:
      if (events_.closeRequested) events_.closeRequested(id);
      return;
    case StandardAction::Quit:
      if (events_.quitRequested) events_.quitRequested();
      return;
  }
}

}  // namespace shell::backend
