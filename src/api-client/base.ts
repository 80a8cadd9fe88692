// Base of every API class of the typed cloud client.
import globalAxios, { type AxiosInstance, type RawAxiosRequestConfig } from "axios";
import { CLOUD_BASE_URL } from "../config/apiConfig";
import type { Configuration } from "./configuration";

/** The cloud base URL without trailing "/"; operation paths start with "/api/v1/". */
export const BASE_PATH = CLOUD_BASE_URL.replace(/\/+$/, "");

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

  constructor(
    configuration?: Configuration,
    protected basePath: string = BASE_PATH,
    protected axios: AxiosInstance = globalAxios,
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
