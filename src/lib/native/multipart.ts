// Multipart bodies for the HTTP bridge. The host receives bytes, not form
// objects, so the page writes the exact multipart/form-data bytes itself.

/** A form-data object, or anything that offers the same `entries` and `append`. */
export interface FormDataLike {
  entries(): Iterable<[string, unknown]>;
  append(name: string, value: unknown): void;
}

export interface MultipartBody {
  boundary: string;
  bytes: Uint8Array;
}

type ByteSource = { arrayBuffer: () => Promise<ArrayBuffer> };

// Fields that carry uploads even when their value is not recognisably a file.
const FILE_FIELDS = new Set(["dish_image", "image", "file"]);

const CRLF = "\r\n";
const encoder = new TextEncoder();

export function isFormDataLike(value: unknown): value is FormDataLike {
  if (typeof FormData !== "undefined" && value instanceof FormData) return true;
  if (typeof value !== "object" || value === null) return false;
  const candidate = value as Partial<Record<"entries" | "append", unknown>>;
  return typeof candidate.entries === "function" && typeof candidate.append === "function";
}

function hasByteReader(value: object): value is ByteSource {
  return typeof (value as Partial<ByteSource>).arrayBuffer === "function";
}

function isFilePart(field: string, value: unknown): value is object {
  if (typeof Blob !== "undefined" && value instanceof Blob) return true;
  if (typeof value !== "object" || value === null) return false;
  if ("name" in value && "size" in value && "type" in value) return true;
  return hasByteReader(value) || FILE_FIELDS.has(field);
}

function textMember(value: object, key: "name" | "type"): string {
  const member = (value as Partial<Record<typeof key, unknown>>)[key];
  return typeof member === "string" ? member : "";
}

/** The file's bytes, or null when they cannot be read (the part then stays empty). */
async function readBytes(value: object): Promise<Uint8Array | null> {
  try {
    const buffer = hasByteReader(value)
      ? await value.arrayBuffer()
      : await new Response(value as BodyInit).arrayBuffer();
    return new Uint8Array(buffer);
  } catch {
    return null;
  }
}

function newBoundary(): string {
  return `----WebKitFormBoundary${Math.random().toString(36).slice(2)}`;
}

/** Builds the whole body in memory, entries in their order. */
export async function buildMultipart(
  form: FormDataLike,
  boundary: string = newBoundary(),
): Promise<MultipartBody> {
  const chunks: Uint8Array[] = [];
  const text = (s: string) => chunks.push(encoder.encode(s));
  for (const [field, value] of form.entries()) {
    text(`--${boundary}${CRLF}`);
    if (isFilePart(field, value)) {
      const filename = (textMember(value, "name") || "blob").replace(/["\r\n]/g, "");
      const type = textMember(value, "type") || "application/octet-stream";
      text(`Content-Disposition: form-data; name="${field}"; filename="${filename}"${CRLF}`);
      text(`Content-Type: ${type}${CRLF}${CRLF}`);
      const bytes = await readBytes(value);
      if (bytes) chunks.push(bytes);
    } else {
      text(`Content-Disposition: form-data; name="${field}"${CRLF}${CRLF}`);
      text(String(value));
    }
    text(CRLF);
  }
  text(`--${boundary}--${CRLF}`);

  const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
  let offset = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, offset);
    offset += chunk.length;
  }
  return { boundary, bytes };
}
