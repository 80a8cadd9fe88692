import { describe, expect, it } from "vitest";
import { invoke } from "./commands";
import { isDesktopHost } from "./bridge";
import { installFakeHost } from "../../testing/fakeHost";

describe("host bridge", () => {
  it("knows when it runs outside the desktop host", async () => {
    expect(isDesktopHost()).toBe(false);
    await expect(invoke("show_in_folder", { path: "/x" })).rejects.toThrow(
      "The desktop host is not available",
    );
  });

  it("passes the host's error text through unchanged", async () => {
    const host = installFakeHost({
      show_in_folder: () => {
        throw "invalid args `path` for command `show_in_folder`: command show_in_folder missing required key path";
      },
    });
    expect(isDesktopHost()).toBe(true);
    await expect(invoke("show_in_folder", { path: "" })).rejects.toBe(
      "invalid args `path` for command `show_in_folder`: command show_in_folder missing required key path",
    );
    expect(host.calls).toEqual([{ command: "show_in_folder", args: { path: "" } }]);
  });
});
