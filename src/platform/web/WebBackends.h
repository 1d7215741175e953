#pragma once
// The web implementations of the engine's library seams and of the headless runner's services,
// installed in one call at start-up by both web programs (the page and the Node script runner):
// - case mapping by the JavaScript engine's own Unicode tables (toLocaleUpperCase); right-to-left
//   text is joined and ordered by the engine's portable shaper, and the page draws it as given;
// - gzip through the page's pinned inflater (pako), loaded with the page;
// - background work in slices between frames (the page has no threads);
// - the store on IndexedDB (a JSON file under Node), HTTP on fetch, the page's platform bridge.

namespace web {

void InstallWebBackends();

}  // namespace web
