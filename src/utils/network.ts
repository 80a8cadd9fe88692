// Whether the page is online: the web view's own network flag, read at the
// moment of the call. The offline services decide cloud or local copy by it.
export function isNetworkOnline(): boolean {
  return navigator.onLine;
}
