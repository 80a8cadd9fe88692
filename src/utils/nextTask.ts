// Work on a long list done a slice at a time: between slices the page's
// event loop runs, so the window draws and input is handled while thousands
// of rows are turned into the page's records, and no single task holds the
// window for the whole list.

/** Rows a list turns into records before the window gets its turn. */
export const ROWS_PER_TASK = 500;

/**
 * Settles in a task of its own, after whatever is queued (a frame due, a
 * key press). A message channel, not a timer: nested timers are held back
 * by 4 ms each, which a list of many slices would add up.
 */
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
