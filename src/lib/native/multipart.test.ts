import { describe, expect, it } from "vitest";
import { buildMultipart, isFormDataLike, type FormDataLike } from "./multipart";

const B = "----WebKitFormBoundaryfixed";
const decode = (bytes: Uint8Array) => new TextDecoder().decode(bytes);

/** A form-like object that is not a FormData: entries in a fixed order. */
function formOf(entries: [string, unknown][]): FormDataLike {
  return { entries: () => entries, append: () => {} };
}

const bytesOf = (...values: number[]) => ({
  arrayBuffer: async () => Uint8Array.from(values).buffer,
});

describe("multipart body", () => {
  it.each<[string, [string, unknown][], string]>([
    [
      "a text part for a number",
      [["price", 120]],
      `--${B}\r\nContent-Disposition: form-data; name="price"\r\n\r\n120\r\n--${B}--\r\n`,
    ],
    [
      "a file-like object with its name and type",
      [["image", { name: "a.jpg", size: 3, type: "image/jpeg", ...bytesOf(0x41, 0x42, 0x43) }]],
      `--${B}\r\nContent-Disposition: form-data; name="image"; filename="a.jpg"\r\nContent-Type: image/jpeg\r\n\r\nABC\r\n--${B}--\r\n`,
    ],
    [
      "a byte source without name or type",
      [["logo", bytesOf(0x5a)]],
      `--${B}\r\nContent-Disposition: form-data; name="logo"; filename="blob"\r\nContent-Type: application/octet-stream\r\n\r\nZ\r\n--${B}--\r\n`,
    ],
    [
      "a file name without quotes and line breaks",
      [["file", { name: 'my "menu"\r\n.csv', size: 1, type: "text/csv", ...bytesOf(0x31) }]],
      `--${B}\r\nContent-Disposition: form-data; name="file"; filename="my menu.csv"\r\nContent-Type: text/csv\r\n\r\n1\r\n--${B}--\r\n`,
    ],
    [
      "an unreadable file as an empty part",
      [
        [
          "dish_image",
          {
            name: "x.png",
            size: 9,
            type: "image/png",
            arrayBuffer: () => Promise.reject(new Error("gone")),
          },
        ],
      ],
      `--${B}\r\nContent-Disposition: form-data; name="dish_image"; filename="x.png"\r\nContent-Type: image/png\r\n\r\n\r\n--${B}--\r\n`,
    ],
    ["no entries", [], `--${B}--\r\n`],
  ])("writes %s", async (_, entries, expected) => {
    const { boundary, bytes } = await buildMultipart(formOf(entries), B);
    expect(boundary).toBe(B);
    expect(decode(bytes)).toBe(expected);
  });

  it("keeps the entries' order and a Blob's exact bytes", async () => {
    const form = new FormData();
    form.append("a", "1");
    form.append("file", new Blob([Uint8Array.of(0x00, 0xff, 0x0d, 0x0a)]));
    form.append("b", "ü");
    const { bytes } = await buildMultipart(form, B);
    const head = new TextEncoder().encode(
      `--${B}\r\nContent-Disposition: form-data; name="a"\r\n\r\n1\r\n` +
        `--${B}\r\nContent-Disposition: form-data; name="file"; filename="blob"\r\nContent-Type: application/octet-stream\r\n\r\n`,
    );
    const tail = new TextEncoder().encode(
      `\r\n--${B}\r\nContent-Disposition: form-data; name="b"\r\n\r\nü\r\n--${B}--\r\n`,
    );
    expect([...bytes]).toEqual([...head, 0x00, 0xff, 0x0d, 0x0a, ...tail]);
  });

  it("draws a fresh boundary in the browser's form", async () => {
    const first = await buildMultipart(formOf([]));
    const second = await buildMultipart(formOf([]));
    expect(first.boundary).toMatch(/^----WebKitFormBoundary[0-9a-z]+$/);
    expect(second.boundary).not.toBe(first.boundary);
  });

  it.each([
    ["a FormData", new FormData(), true],
    ["an object with entries and append", formOf([]), true],
    ["an object with entries only", { entries: () => [] }, false],
    ["a plain object", { a: 1 }, false],
    ["a text", "a=1", false],
    ["null", null, false],
  ])("recognises %s as form data: %s", (_, value, expected) => {
    expect(isFormDataLike(value)).toBe(expected);
  });
});
