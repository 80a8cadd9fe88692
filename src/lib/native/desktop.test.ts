import { describe, expect, it } from "vitest";
import { desktop, fileNameOf } from "./desktop";
import { installFakeHost } from "../../testing/fakeHost";

describe("desktop services", () => {
  it("saves a file into Downloads through the host's services", async () => {
    const host = installFakeHost({
      "path:resolve_directory": () => "/home/u/Downloads",
      "path:join": (args) => (args.paths as string[]).join("/"),
      "fs:write_file": (args) => args.path,
    });
    const path = await desktop.join(await desktop.downloadDir(), "qr_T1.jpg");
    await desktop.writeFile(path, new Uint8Array([255, 216, 0]));
    expect(host.calls).toEqual([
      { command: "path:resolve_directory", args: { directory: "Download" } },
      { command: "path:join", args: { paths: ["/home/u/Downloads", "qr_T1.jpg"] } },
      {
        command: "fs:write_file",
        args: { path: "/home/u/Downloads/qr_T1.jpg", data: [255, 216, 0] },
      },
    ]);
  });

  it("answers the path the host wrote, which beside a file of the name is the next free one", async () => {
    installFakeHost({
      "path:resolve_directory": () => "/home/u/Downloads",
      "path:join": (args) => (args.paths as string[]).join("/"),
      "fs:write_file": () => "/home/u/Downloads/DSR_2025-12-14 (1).xlsx",
    });
    const path = await desktop.saveToDownloads("DSR_2025-12-14.xlsx", new Uint8Array([80, 75]));
    expect(path).toBe("/home/u/Downloads/DSR_2025-12-14 (1).xlsx");
    expect(fileNameOf(path)).toBe("DSR_2025-12-14 (1).xlsx");
  });

  it("passes a refusal through with the host's text", async () => {
    installFakeHost({
      "fs:write_file": () => {
        throw "forbidden path: /etc/x";
      },
      "dialog:save": () => null,
    });
    await expect(desktop.writeFile("/etc/x", new Uint8Array())).rejects.toBe(
      "forbidden path: /etc/x",
    );
    await expect(desktop.save({ defaultPath: "a.pdf" })).resolves.toBeNull();
  });
});
