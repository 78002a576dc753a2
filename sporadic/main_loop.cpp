/*
 * Runs the program as a chain of steps, each of which does its work and names the step that
 * follows, until one names quit. The workspace carries the chart, the panel, the points and the
 * chosen layer from step to step. Without a mouse the status rows lead straight to typed entry,
 * and typed entry leads to the options menu. A Quit thrown inside a step ends the chain as well.
 */
#include "sporadic/main_loop.h"

#include "sporadic/manual_entry.h"
#include "sporadic/path_picking.h"
#include "sporadic/point_actions.h"
#include "sporadic/reports.h"

namespace sporadic {
namespace {

constexpr platform::Colour key_colour = platform::Colour::yellow;

/// Each step returns the one that follows it.
enum class Step { status_rows, manual_entry, options_menu, quit };

Step evaluate_picked_path(Workspace& work) {
  const auto path = PickPathWithMouse(work);
  if (!path) return Step::status_rows;
  EvaluatePath(work, *path);
  return Step::options_menu;
}

Step evaluate_typed_path(Workspace& work) {
  if (work.mouse) work.mouse->MouseHide();
  if (const auto path = ManualEntry(work)) {
    EvaluatePath(work, *path);
  } else {
    ClearPromptRows(work.panel);
  }
  return Step::options_menu;
}

Step MouseLoop(Workspace& work) {
  work.point_at_map();
  bool dragging = false;  // only since a click here: the one that left the menu may still be held
  for (;;) {
    PlaceDeg place = work.mouse_place();
    // Shows -190, a longitude on a map that crosses the date line, as 170.
    if (place.lon < -180) place.lon += 360;
    show_position(work.panel, place);

    const Action action = work.mouse->next_action();
    // Tested before the general case below, so Q and M act as commands although a grid square may
    // begin with either.
    if (action.upper_case_key() == 'Q') return Step::quit;
    if (action.upper_case_key() == 'M') return Step::status_rows;
    if (action.key == platform::key::esc) return Step::options_menu;
    if (action.key) {
      work.mouse->keep_for_typing(*action.key);  // the key that starts a path is its first character
      return Step::manual_entry;
    }
    if (action.right_click) return evaluate_picked_path(work);
    dragging = action.left_click || (dragging && work.mouse->MouseStatus().left);
    if (dragging) EvaluateNearestPoint(work);
  }
}

Step ShowStatusRows(Workspace& work) {
  show_layer_height(work.panel, work.layer());
  ClearPromptRows(work.panel);
  // MouseLoop uses the mouse unchecked, so it must not be reached without one.
  if (!work.mouse) return Step::manual_entry;
  work.panel.write(21, 1,
                   {{"Q", key_colour},
                    {"uit    "},
                    {"<Esc>", key_colour},
                    {" for options"},
                    {"   <any key>", key_colour},
                    {" for manual entry"}});
  work.panel.write(22, 1, {{"Left mouse button for point evaluation."}});
  work.panel.write(23, 1, {{"Right mouse button to enter path points. (Select with left mouse button.)"}});
  return MouseLoop(work);
}

/// A key, or with a mouse also a left click.
Action choose_option(Workspace& work) {
  work.panel.write(1, 1,
                   {{"Q", key_colour},
                    {"uit  "},
                    {"E", key_colour},
                    {"liminate iso-MUFs  "},
                    {"C", key_colour},
                    {"lear map  "},
                    {"P", key_colour},
                    {"redict path  "},
                    {"+", key_colour},
                    {"/"},
                    {"-", key_colour},
                    {" h'"}});
  // The end of input counts as the key Q.
  if (!work.mouse) return {.key = work.panel.read_key().value_or('Q')};
  work.mouse->MouseHide();
  Action action;
  while (!action.key && !action.left_click) action = work.mouse->next_action();
  return action;
}

void eliminate_rings(Workspace& work) {
  // This wipes the marks along with the rings, so the points, which stay in the list, are marked
  // anew.
  work.chart.DrawMap();
  ClearPromptRows(work.panel);
  for (EsPoint& point : work.points.all()) {
    work.chart.mark_point(point.place, point.Colour);
    point.Shown = false;
  }
}

void step_layer(Workspace& work, int rows) {
  // Adding the size first keeps the sum from falling below zero: from row 0 a step of -1 gives
  // size - 1, the last row, and from there +1 gives 0 again.
  work.layer_row = (work.layer_row + LayerTable.size() + rows) % LayerTable.size();
  show_layer_height(work.panel, work.layer());
}

Step OptionsMenu(Workspace& work) {
  switch (choose_option(work).upper_case_key()) {
    case 'Q':
      return Step::quit;
    case 'E':
      eliminate_rings(work);
      return Step::options_menu;
    case 'C':
      work.chart.DrawMap();
      work.points.clear();
      return Step::status_rows;
    case 'P':
      // Prediction needs the mouse; without one the key merely brings the menu back.
      if (work.mouse) PredictPath(work);
      return Step::options_menu;
    case '+':
      step_layer(work, +1);
      return Step::options_menu;
    case '-':
      step_layer(work, -1);
      return Step::options_menu;
    // Esc ends up here too, as does a left click, and both leave the menu for the map.
    default:
      return Step::status_rows;
  }
}

Step take_step(Workspace& work, Step step) {
  if (step == Step::status_rows) return ShowStatusRows(work);
  // Quit does not arrive here, as the loop ends on it, so what remains is the options menu.
  return step == Step::manual_entry ? evaluate_typed_path(work) : OptionsMenu(work);
}

void work_until_quit(Workspace work) {
  work.chart.DrawMap();
  try {
    for (Step step = Step::status_rows; step != Step::quit;) step = take_step(work, step);
  } catch (const Quit&) {
    // As good as the key Q.
  }
}

}  // namespace

void work_in_window(const Map& map, platform::Window& window) {
  platform::Screen screen(map.layout.mode);
  Chart chart(map, screen);
  WindowPanel panel(screen, window);
  // The panel serves twice, for the text rows and as the mouse.
  work_until_quit({chart, panel, &panel});
}

void work_without_display(const Map& map, Panel& panel) {
  // The steps draw on the chart whether it is seen or not, so it needs a screen all the same.
  platform::Screen unseen(map.layout.mode);
  Chart chart(map, unseen);
  work_until_quit({chart, panel, nullptr});
}

}  // namespace sporadic
