import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeHost, type FakeHost } from "../../testing/fakeHost";
import { useInstallerDownload } from "./useInstallerDownload";

let host: FakeHost;
let finish: () => void;

beforeEach(() => {
  host = installFakeHost({
    download_file_to_downloads: () => new Promise<void>((resolve) => (finish = resolve)),
  });
});
afterEach(() => {
  host.uninstall();
});

/** Lets the hook's pending promises settle. */
const settle = () => act(async () => {});

describe("useInstallerDownload", () => {
  it("ignores a second start while a download runs", async () => {
    const { result } = renderHook(() => useInstallerDownload());
    await act(async () => {
      void result.current.start();
      void result.current.start();
    });
    await settle();
    expect(host.calls).toHaveLength(1);
    expect(result.current.state).toBe("downloading");
    finish();
    await settle();
    expect(result.current.state).toBe("done");
  });

  it.each([
    [150, 100],
    [-5, 0],
    [42, 42],
  ])("shows a reported %d %% as %d", async (reported, shown) => {
    const { result } = renderHook(() => useInstallerDownload());
    await act(async () => void result.current.start());
    await settle();
    act(() => host.emit("download-progress", { percent: reported, downloaded_mb: 1, total_mb: 1 }));
    expect(result.current.progress).toBe(shown);
  });

  it("keeps the progress when an event carries no percentage", async () => {
    const { result } = renderHook(() => useInstallerDownload());
    await act(async () => void result.current.start());
    await settle();
    act(() => host.emit("download-progress", { percent: 30, downloaded_mb: 3, total_mb: 10 }));
    act(() => host.emit("download-progress", { downloaded_mb: 4, total_mb: 10 }));
    expect(result.current.progress).toBe(30);
  });
});
