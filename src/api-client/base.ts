// Base of every API class of the typed cloud client.
import type { AxiosInstance, RawAxiosRequestConfig } from "axios";
import type { Configuration } from "./configuration";
import { http } from "./http";

/** One operation's request, before it runs: path with query, and axios options. */
export interface RequestArgs {
  url: string;
  options: RawAxiosRequestConfig;
}

export interface ServerConfiguration {
  url: string;
  description: string;
  variables?: Record<string, string>;
}

/** No operation runs against a server of its own: all use the class's base path. */
export const operationServerMap: Record<string, ServerConfiguration[]> = {};

export class BaseAPI {
  protected configuration: Configuration | undefined;

  /**
   * Without a base path of its own an operation's path ("/api/v1/...") stays
   * relative, and the page's client puts the API base in front of it.
   */
  constructor(
    configuration?: Configuration,
    protected basePath: string = "",
    protected axios: AxiosInstance = http,
  ) {
    if (configuration) {
      this.configuration = configuration;
      this.basePath = configuration.basePath ?? basePath;
    }
  }
}

/** A required argument of an operation was null or absent; nothing was sent. */
export class RequiredError extends Error {
  override name = "RequiredError" as const;

  constructor(
    public field: string,
    msg?: string,
  ) {
    super(msg);
  }
}
